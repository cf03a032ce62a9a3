// Undo in the steps a person expects, and paste from a word processor, in the real program as a student meets them:
// keys from the X keyboard (xdotool), the clipboard through the X selection (xclip).
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import { expectEventually, waitFor } from '../../support/wait.mjs';
import { caretInBlock, draft, launchWith, leaveEditor, openDraft, settled } from './support/drafts.mjs';
import { focusWindow, xdo } from './support/window-manager.mjs';

const plain = { timerMinutes: 0, target: 0, templateId: undefined };
const DRAFTS = [
  draft({ id: 'steps', title: 'Steps', content: '<p><br></p>', words: 0, ...plain }),
  draft({ id: 'quick', title: 'Quick', content: '<p><br></p>', words: 0, ...plain }),
  draft({ id: 'word', title: 'From Word', content: '<p>Before after</p>', words: 2, ...plain }),
];

// Word's paragraphs as it puts them on the clipboard: its styles, its empty <o:p> and a list of its own kind.
const WORD_HTML = `<html xmlns:o="urn:schemas-microsoft-com:office:office"><head><meta name=Generator content="Microsoft Word 15">
<style><!-- p.MsoNormal {margin:0cm; font-size:11.0pt;} --></style></head><body lang=EN-GB>
<p class=MsoNormal><span lang=EN-GB style='mso-ansi-language:EN-GB'>Cities grow
because people move <b>for work</b>.<o:p></o:p></span></p>
<p class=MsoNormal><o:p>&nbsp;</o:p></p>
<p class=MsoNormal><i>Some</i> argue that it helps.<o:p></o:p></p>
<p class=MsoListParagraph style='text-indent:-18.0pt;mso-list:l0 level1 lfo1'><![if !supportLists]><span
style='font-family:Symbol'><span style='mso-list:Ignore'>·<span>&nbsp;&nbsp;</span></span></span><![endif]>Jobs<o:p></o:p></p>
</body></html>`;

let app;
let id;
const clipboards = [];
before(async () => {
  app = await launchWith(DRAFTS);
  [id] = app.windows();
});
after(async () => {
  for (const owner of clipboards) owner.kill();
  await app?.stop();
});

const driver = () => app.driver;
const texts = () => driver().executeScript(
  "return [...document.querySelectorAll('.manuscript > *')].map((el) => el.textContent.replace(/\\u00a0/g, ' '))");
const manuscriptHtml = () => driver().executeScript(
  "return [...document.querySelectorAll('.manuscript > *')].map((el) => el.outerHTML.replace(/ class=\"is-active\"/g, '').replace(/&nbsp;/g, ' '))");

/** Keys on the X keyboard into the program's window, e.g. keys('ctrl+z'). */
async function keys(combo) {
  await focusWindow(id);
  xdo('key', '--clearmodifiers', combo);
}

/** Text typed on the X keyboard, a key every 40 ms, as a quick typist. */
async function typeText(text) {
  await focusWindow(id);
  xdo('type', '--delay', '40', text);
}

/** A person's pause, longer than the second that ends an undo step. */
const pause = () => new Promise((done) => setTimeout(done, 1600));

/**
 * Puts `data` on the X clipboard as `target` (text by default), held by xclip in the foreground, so that its id is
 * known, until the next owner takes it or the file ends; waits until the clipboard gives it.
 */
async function toClipboard(data, target = 'UTF8_STRING') {
  const owner = spawn('xclip', ['-quiet', '-selection', 'clipboard', '-t', target], { stdio: ['pipe', 'ignore', 'ignore'] });
  clipboards.push(owner);
  owner.stdin.end(data);
  await waitFor(() => {
    try {
      return execFileSync('xclip', ['-o', '-selection', 'clipboard', '-t', target], { encoding: 'utf8', timeout: 5000 }) === data;
    } catch {
      return false;
    }
  }, { what: 'the clipboard holding the text' });
}

async function open(t, title) {
  await openDraft(driver(), title);
  t.after(() => leaveEditor(driver()));
  await caretInBlock(driver(), 0);
}

test('three sentences typed with pauses go back one at a time with Ctrl Z and come again with Ctrl Shift Z and Ctrl Y', async (t) => {
  await open(t, 'Steps');
  const sentences = ['Cities grow fast.', ' People move for work.', ' Schools follow them.'];
  const written = [];
  for (const sentence of sentences) {
    await typeText(sentence);
    written.push(sentence);
    await expectEventually(texts, [written.join('')]);
    await pause();
  }
  const undone = [written.slice(0, 2).join(''), written[0], ''];
  for (const [i, expected] of undone.entries()) {
    await keys('ctrl+z');
    await expectEventually(texts, [expected], { message: `after undo ${i + 1}` });
  }
  const redone = [['ctrl+shift+z', written[0]], ['ctrl+y', written.slice(0, 2).join('')], ['ctrl+y', written.join('')]];
  for (const [combo, expected] of redone) {
    await keys(combo);
    await expectEventually(texts, [expected], { message: `after ${combo}` });
  }
  // The caret came back with the last step: typing goes on at the end.
  await typeText(' Yes.');
  await expectEventually(texts, [`${written.join('')} Yes.`]);
});

test('an Enter and a paste are steps of their own, however quickly they come', async (t) => {
  await open(t, 'Quick');
  await toClipboard('pasted');
  await typeText('One');
  await keys('Return');
  await typeText('Two ');
  await keys('ctrl+v');
  await typeText(' three');
  await expectEventually(texts, ['One', 'Two pasted three']);
  const steps = [['One', 'Two pasted'], ['One', 'Two '], ['One', ''], ['One'], ['']];
  for (const [i, expected] of steps.entries()) {
    await keys('ctrl+z');
    await expectEventually(texts, expected, { message: `after undo ${i + 1}` });
  }
  await keys('ctrl+y');
  await expectEventually(texts, ['One']);
});

test('Word\'s paragraphs pasted through the clipboard stay paragraphs, with their formatting, as one undo step', async (t) => {
  await open(t, 'From Word');
  // The caret after "Before ".
  await driver().executeScript(
    `const text = document.querySelector('.manuscript p').firstChild;
     const range = document.createRange();
     range.setStart(text, 7);
     getSelection().removeAllRanges();
     getSelection().addRange(range);`);
  await toClipboard(WORD_HTML, 'text/html');
  await keys('ctrl+v');
  await expectEventually(manuscriptHtml, [
    '<p>Before Cities grow because people move <b>for work</b>.</p>',
    '<p><i>Some</i> argue that it helps.</p>',
    '<ul><li>Jobs</li></ul>',
    '<p>after</p>',
  ]);
  // The screen as the student sees it once the counts have caught up, the caret in the list.
  await waitFor(() => driver().executeScript(
    "return !!document.querySelector('.manuscript li.is-active') && document.querySelectorAll('.outline-list > li').length === 4"));
  await settled(driver());
  await app.screenshot('desktop-paste-word');
  await keys('ctrl+z');
  await expectEventually(texts, ['Before after']);

  // Word's plain text: a paragraph per line, the text after the caret still its own.
  await toClipboard('One.\r\nTwo.\r\n');
  await keys('ctrl+v');
  await expectEventually(texts, ['Before One.', 'Two.', 'after']);
  assert.equal(await driver().executeScript("return document.querySelectorAll('.manuscript b, .manuscript i').length"), 0);
});
