// The editor in the real program's WebKitGTK engine: sections under Enter,
// deletion and undo, plain-text paste through the system clipboard, the editing
// keys, focus mode, the timer's first keystroke, the word target notice, and
// Ctrl S when the library cannot be written.
// One program serves every test; each works on a draft of its own.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, renameSync, rmSync } from 'node:fs';
import { join } from 'node:path';
import { By, Key } from 'selenium-webdriver';
import { blocks, caretInBlock, draft, launchWith, leaveEditor, openDraft, press, recordToasts, recordedToasts, settled, storedLibrary, type, waitForToast } from './support/drafts.mjs';
import { expectEventually, waitFor } from '../../support/wait.mjs';
import { first } from '../../support/desktop.mjs';

const words = (n) => Array.from({ length: n }, (_, i) => `w${i}`).join(' ');

const DRAFTS = [
  draft({ id: 'sections', title: 'Sections' }),
  draft({ id: 'timed', title: 'Timed' }),
  draft({ id: 'untimed', title: 'Untimed', timerMinutes: 0, target: 0 }),
  draft({ id: 'paste', title: 'Paste', content: '<p>Start.</p>', words: 1, timerMinutes: 0, target: 0, templateId: undefined }),
  draft({ id: 'target', title: 'Target', content: `<p>${words(248)}</p>`, words: 248, timerMinutes: 0 }),
];

let app;
let driver;
// One program for the whole file: a start costs seconds on a loaded machine.
before(async () => {
  app = await launchWith(DRAFTS);
  driver = app.driver;
});
after(() => app?.stop());

async function openOnly(t, title) {
  await openDraft(driver, title);
  t.after(() => leaveEditor(driver));
}

test('Enter at the end of a labelled section keeps its label; the new paragraph shows no hint', async (t) => {
  await openOnly(t, 'Sections');
  await caretInBlock(driver, 0);
  await type(driver, 'Cities grow.');
  await type(driver, Key.ENTER);
  await type(driver, 'More');
  await expectEventually(async () => {
    const [intro, added, body1] = await blocks(driver);
    return [intro, added, [body1.label, body1.empty]];
  }, [
    { tag: 'p', label: 'Intro', hint: true, empty: false, text: 'Cities grow.', shown: 'none' },
    { tag: 'p', label: null, hint: false, empty: false, text: 'More', shown: 'none' },
    ['Body 1', true],
  ]);

  // Enter on the new paragraph's end leaves an empty paragraph that still shows nothing.
  await type(driver, Key.ENTER);
  await expectEventually(async () => {
    const later = await blocks(driver);
    return [later.filter((b) => b.label === 'Intro').length, later[2]];
  }, [1, { tag: 'p', label: null, hint: false, empty: false, text: '', shown: 'none' }]);
  await app.screenshot('desktop-editor');

  // Focus mode hides the rails; Esc leaves it.
  const focused = () => driver.executeScript("return document.querySelector('.editor').classList.contains('is-focus')");
  await press(driver, [Key.CONTROL, Key.SHIFT], 'f');
  await waitFor(focused);
  await expectEventually(() => driver.executeScript("return document.querySelector('.editor').matches('.has-left, .has-right')"), false);
  await settled(driver);
  await app.screenshot('desktop-editor-focus');
  await type(driver, Key.ESCAPE);
  await waitFor(async () => !(await focused()));
});

test('deleting a section\'s text brings its hint back; undo takes it away again', async (t) => {
  await openOnly(t, 'Sections');
  const bodyIndex = (await blocks(driver)).findIndex((b) => b.label === 'Body 2');
  assert.equal((await blocks(driver))[bodyIndex].shown, '"Your second reason, developed the same way."');
  await caretInBlock(driver, bodyIndex);
  await type(driver, 'abc');
  await expectEventually(async () => (await blocks(driver))[bodyIndex].shown, 'none');
  // Placing the caret anew ends the typing step, so undo has the deletion alone to take back.
  await caretInBlock(driver, bodyIndex);
  await type(driver, Key.BACK_SPACE, Key.BACK_SPACE, Key.BACK_SPACE);
  await expectEventually(async () => {
    const { text, empty, shown } = (await blocks(driver))[bodyIndex];
    return { text, empty, shown };
  }, { text: '', empty: true, shown: '"Your second reason, developed the same way."' });

  // Undo brings the text back, and with it the hint goes again.
  await press(driver, [Key.CONTROL], 'z');
  await expectEventually(async () => (await blocks(driver))[bodyIndex], (undone) => {
    assert.notEqual(undone.text, '');
    assert.equal(undone.empty, false);
    assert.equal(undone.shown, 'none');
  });
  // The Intro written in the test before keeps its text and shows no hint.
  assert.equal((await blocks(driver))[0].shown, 'none');
});

// Copies `text` to the system clipboard with the engine's own Ctrl C from a
// scratch text area, so that Ctrl V in the manuscript goes the real way.
async function copyToClipboard(text) {
  await driver.executeScript(
    `const area = document.createElement('textarea');
     area.id = 'e2e-clipboard';
     area.value = arguments[0];
     document.body.append(area);
     area.focus();
     area.select();`, text);
  await press(driver, [Key.CONTROL], 'c');
  await driver.executeScript("document.getElementById('e2e-clipboard').remove()");
}

test('pasted plain text starts a paragraph at every line break; markup in it stays text', async (t) => {
  await openOnly(t, 'Paste');
  const cases = [
    { clip: 'one\r\n\r\ntwo <b>bold</b>', texts: ['Start. one', 'two <b>bold</b>'] },
    { clip: '\nthree\nfour', texts: ['Start. one', 'two <b>bold</b>', 'three', 'four'] },
  ];
  await caretInBlock(driver, 0);
  await type(driver, ' ');
  // WebKit keeps the space typed at the end of a block as a no-break space.
  const shownText = (b) => b.map((x) => x.text.replace(/\u00a0/g, ' '));
  for (const { clip, texts } of cases) {
    const last = (await blocks(driver)).length - 1;
    await copyToClipboard(clip);
    await caretInBlock(driver, last);
    await press(driver, [Key.CONTROL], 'v');
    const now = await expectEventually(async () => shownText(await blocks(driver)), texts, { message: JSON.stringify(clip) });
    assert.deepEqual((await blocks(driver)).map((b) => b.tag), now.map(() => 'p'));
  }
  assert.equal(await driver.executeScript("return document.querySelectorAll('.manuscript b').length"), 0);
});

test('pasting paragraphs into an empty section leaves its label on the first only; Tab writes an em space', async (t) => {
  await openOnly(t, 'Sections');
  const close = (await blocks(driver)).findIndex((b) => b.label === 'Close');
  await copyToClipboard('First idea.\n\nSecond idea.\n\nThird idea.');
  await caretInBlock(driver, close);
  await press(driver, [Key.CONTROL], 'v');
  await expectEventually(async () => (await blocks(driver)).slice(close).map((b) => [b.tag, b.label, b.hint, b.text, b.shown]), [
    ['p', 'Close', true, 'First idea.', 'none'],
    ['p', null, false, 'Second idea.', 'none'],
    ['p', null, false, 'Third idea.', 'none'],
  ]);

  await type(driver, Key.TAB);
  await expectEventually(async () => (await blocks(driver)).at(-1).text, 'Third idea.\u2003');
  assert.equal(await driver.executeScript("return document.activeElement?.classList.contains('manuscript')"), true);
});

test('Ctrl B, Ctrl I and Ctrl U format the selection; Ctrl Z and Ctrl Shift Z undo and redo', async (t) => {
  await openOnly(t, 'Paste');
  await driver.executeScript(
    `const block = document.querySelector('.manuscript p');
     const range = document.createRange();
     range.selectNodeContents(block);
     getSelection().removeAllRanges();
     getSelection().addRange(range);`);
  // The inline elements around the first block's text, outermost first.
  const styles = () => driver.executeScript(
    `const block = document.querySelector('.manuscript p');
     const walker = document.createTreeWalker(block, NodeFilter.SHOW_TEXT);
     const tags = [];
     for (let node = walker.nextNode()?.parentElement; node && node !== block; node = node.parentElement) tags.unshift(node.tagName.toLowerCase());
     return tags;`);
  const steps = [
    { modifiers: [Key.CONTROL], key: 'b', after: ['b'] },
    { modifiers: [Key.CONTROL], key: 'i', after: ['b', 'i'] },
    { modifiers: [Key.CONTROL], key: 'u', after: ['b', 'i', 'u'] },
    { modifiers: [Key.CONTROL], key: 'z', after: ['b', 'i'] },
    { modifiers: [Key.CONTROL, Key.SHIFT], key: 'z', after: ['b', 'i', 'u'] },
  ];
  for (const { modifiers, key, after } of steps) {
    await press(driver, modifiers, key);
    await expectEventually(styles, after, { message: `after ${modifiers.length > 1 ? 'Ctrl Shift' : 'Ctrl'} ${key.toUpperCase()}` });
  }
  // Each key went through the input handler: the draft is saved with its formatting.
  await waitFor(() => /<b><i><u>Start\./.test(storedLibrary(app.home).documents.find((d) => d.id === 'paste').content), { timeout: 15000 });
});

test('Ctrl Z, Ctrl Shift Z and Ctrl Y undo and redo in a text box: the notes', async (t) => {
  await openOnly(t, 'Untimed');
  await (await first(driver, By.id('panel-tab-notes'))).click();
  const notes = await first(driver, By.css('.side-panel textarea'));
  await notes.click();
  await type(driver, 'A note');
  const value = () => driver.executeScript("return document.querySelector('.side-panel textarea').value");
  await expectEventually(value, 'A note');
  await press(driver, [Key.CONTROL], 'z');
  await expectEventually(value, '');
  await press(driver, [Key.CONTROL, Key.SHIFT], 'z');
  await expectEventually(value, 'A note');
  await press(driver, [Key.CONTROL], 'z');
  await expectEventually(value, '');
  await press(driver, [Key.CONTROL], 'y');
  await expectEventually(value, 'A note');
});

test('the first keystroke starts a 40-minute timer; an untimed draft is not started by typing', async (t) => {
  const pill = () => first(driver, By.css('.timer-pill'));
  const running = async () => (await (await pill()).getAttribute('class')).split(/\s+/).includes('is-running');
  const cases = [
    { id: 'timed', title: 'Timed', before: '40:00', starts: true },
    { id: 'untimed', title: 'Untimed', before: '00:00', starts: false },
  ];
  for (const c of cases) {
    await openDraft(driver, c.title);
    await expectEventually(async () => (await pill()).getText(), c.before, { message: c.title });
    await expectEventually(running, false, { message: c.title });
    const content = () => storedLibrary(app.home).documents.find((d) => d.id === c.id).content;
    const before = content();
    await caretInBlock(driver, 0);
    await type(driver, 'W');
    if (c.starts) {
      await waitFor(running);
      await waitFor(async () => /^39:5\d$/.test(await (await pill()).getText()), { timeout: 15000 });
    } else {
      // The keystroke is saved only after its input handler has decided whether the timer starts.
      await waitFor(() => content() !== before, { what: 'the keystroke saved' });
      assert.equal(await running(), false, c.title);
      assert.equal(await (await pill()).getText(), '00:00', c.title);
    }
    await leaveEditor(driver);
  }
  const timed = await waitFor(() => storedLibrary(app.home).documents.find((d) => d.id === 'timed' && d.timeSpent > 0));
  assert.ok(timed.timeSpent >= 1);
  assert.equal(storedLibrary(app.home).documents.find((d) => d.id === 'untimed').timeSpent, 0);
});

test('the word target notice appears once, when the target is first reached', async (t) => {
  await openOnly(t, 'Target');
  await recordToasts(driver);
  await caretInBlock(driver, 0);
  await type(driver, ' one two');
  await waitForToast(driver, 'Word target reached — nice.');
  await type(driver, ...Array(8).fill(Key.BACK_SPACE));
  await type(driver, ' three four');
  await first(driver, By.css('.words-pill.is-done'));
  await driver.executeAsyncScript('const done = arguments[0]; requestAnimationFrame(() => requestAnimationFrame(done));');
  assert.deepEqual(await recordedToasts(driver), [{ tone: 'info', text: 'Word target reached — nice.' }]);
});

test('Ctrl S with the library write failing shows the error notice and keeps the text', async (t) => {
  await openOnly(t, 'Untimed');
  // A folder with something in it at the library's name: the host's rename over it fails, even as root. The file
  // waits aside meanwhile.
  const library = join(app.home.data, 'writer-library.json');
  const aside = join(app.home.data, 'library-aside.json');
  // An autosave of the test before may still land a file at the name on the host's save thread: try again until
  // the folder holds the place (a file landed meanwhile is the newer one, and goes aside instead).
  const placed = () => {
    try {
      renameSync(library, aside);
    } catch (error) {
      if (error.code !== 'ENOENT') throw error;
    }
    try {
      mkdirSync(join(library, 'inside'), { recursive: true });
      return true;
    } catch (error) {
      if (error.code !== 'ENOTDIR' && error.code !== 'EEXIST') throw error;
      return false;
    }
  };
  const restore = () => {
    rmSync(library, { recursive: true, force: true });
    renameSync(aside, library);
  };
  await expectEventually(placed, true);
  t.after(() => { try { restore(); } catch { /* already back */ } });
  await recordToasts(driver);
  await caretInBlock(driver, 0);
  await type(driver, ' Nothing is lost.');
  await press(driver, [Key.CONTROL], 's');
  await waitForToast(driver, 'Couldn’t save. Your text is still here — try Save as.');
  const indicator = () => driver.executeScript("return document.querySelector('.save-indicator')?.textContent");
  await expectEventually(indicator, 'Not saved');
  assert.match((await blocks(driver))[0].text, /Nothing is lost\.$/);
  restore();
  assert.doesNotMatch(JSON.stringify(storedLibrary(app.home)), /Nothing is lost/);

  await press(driver, [Key.CONTROL], 's');
  await waitForToast(driver, 'Saved');
  await expectEventually(indicator, 'Saved');
  const stored = storedLibrary(app.home).documents.find((d) => d.id === 'untimed');
  assert.match(stored.content, /Nothing is lost\./);
  const shown = (await recordedToasts(driver)).map((toast) => `${toast.tone}: ${toast.text}`);
  assert.ok(shown.includes('error: Couldn’t save. Your text is still here — try Save as.'), shown.join('\n'));
  assert.equal(shown.at(-1), 'info: Saved');
});

// After the target notice's test, on its draft: the draft's words do not matter here.
test('the toolbar\'s link form and block select act on the text chosen before they took the focus', async (t) => {
  await openOnly(t, 'Target');
  await driver.executeScript(
    `const text = document.querySelector('.manuscript p').firstChild;
     const range = document.createRange();
     range.setStart(text, text.data.indexOf('w1 '));
     range.setEnd(text, text.data.indexOf('w1 ') + 2);
     document.querySelector('.manuscript').focus();
     getSelection().removeAllRanges();
     getSelection().addRange(range);`);
  await (await first(driver, By.css('.toolbar .tool[aria-label="Link"]'))).click();
  const field = await first(driver, By.css('.link-form input'));
  await waitFor(async () => (await driver.switchTo().activeElement().getAttribute('class')) === (await field.getAttribute('class')));
  await type(driver, 'example.com', Key.ENTER);
  const link = await first(driver, By.css('.manuscript a'));
  assert.deepEqual(
    await driver.executeScript('const a = arguments[0]; return [a.textContent, a.getAttribute("href"), a.rel, a.target];', link),
    ['w1', 'https://example.com', 'noreferrer noopener', '_blank'],
  );

  await caretInBlock(driver, 0);
  const select = await first(driver, By.css('.toolbar .tool-select'));
  await (await select.findElement(By.css('option[value="h2"]'))).click();
  await waitFor(() => driver.executeScript("return document.querySelector('.manuscript > h2') !== null"));
  assert.deepEqual(await driver.executeScript("return [...document.querySelectorAll('.manuscript > *')].map((el) => el.tagName)"), ['H2']);
});
