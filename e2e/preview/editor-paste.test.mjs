// Paste through the page's real clipboard, plain text and HTML, and Tab.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { blocks, caretInBlock, draft, openEditor } from './support/editor.mjs';
import { expectEventually } from '../../support/wait.mjs';

async function paste(page, text) {
  await page.evaluate((value) => navigator.clipboard.writeText(value), text);
  await page.keyboard.press('Control+v');
}

test('pasted plain text starts a paragraph at every line break; markup in it stays text', async (t) => {
  const { s, page } = await openEditor(t, { doc: draft({ content: '<p>Start.</p>', words: 1 }) });
  await page.context().grantPermissions(['clipboard-read', 'clipboard-write']);
  await caretInBlock(page, 0);
  await page.keyboard.type(' ');
  await paste(page, 'one\r\n\r\ntwo <b>bold</b>');
  await expectEventually(async () => (await blocks(page)).map((b) => b.text), ['Start. one', 'two <b>bold</b>']);
  assert.equal(await page.locator('.manuscript b').count(), 0, 'markup in the clipboard stays text');

  await paste(page, '\nthree\nfour');
  await expectEventually(async () => (await blocks(page)).map((b) => b.text), ['Start. one', 'two <b>bold</b>', 'three', 'four']);
  assert.deepEqual(s.errors, []);
});

test('pasting paragraphs into a section leaves its label on the first only; Tab writes an em space', async (t) => {
  const { s, page } = await openEditor(t);
  await page.context().grantPermissions(['clipboard-read', 'clipboard-write']);
  await caretInBlock(page, 0);
  await paste(page, 'First idea.\n\nSecond idea.\n\nThird idea.');
  await expectEventually(async () => (await blocks(page)).slice(0, 4).map((b) => [b.label, b.text]), [
    ['Intro', 'First idea.'],
    [null, 'Second idea.'],
    [null, 'Third idea.'],
    ['Body 1', ''],
  ]);
  assert.equal((await blocks(page)).filter((b) => b.label === 'Intro').length, 1);

  await page.keyboard.press('Tab');
  await expectEventually(async () => (await blocks(page))[2].text, 'Third idea.\u2003');
  assert.equal(await page.evaluate(() => document.activeElement?.classList.contains('manuscript')), true);
  assert.deepEqual(s.errors, []);
});

test('HTML from Google Docs keeps its paragraphs and formatting; the text after the caret stays its own paragraph', async (t) => {
  const { s, page } = await openEditor(t, { doc: draft({ content: '<p>Before after</p>', words: 2 }) });
  await page.context().grantPermissions(['clipboard-read', 'clipboard-write']);
  await page.evaluate(() => {
    const text = document.querySelector('.manuscript p').firstChild;
    document.querySelector('.manuscript').focus();
    const range = document.createRange();
    range.setStart(text, 7);
    getSelection().removeAllRanges();
    getSelection().addRange(range);
  });
  const html = '<meta charset="utf-8"><b style="font-weight:normal;" id="docs-internal-guid-0a1b2c3d-7fff-1234-5678-9abcdef01234">'
    + '<p dir="ltr" style="line-height:1.38;margin-top:0pt;margin-bottom:0pt;"><span style="font-size:11pt;font-weight:400;white-space:pre-wrap;">Plain and </span>'
    + '<span style="font-size:11pt;font-weight:700;white-space:pre-wrap;">bold</span></p><br>'
    + '<p dir="ltr" style="line-height:1.38;"><span style="font-style:italic;font-weight:400;">Leaning</span></p></b>';
  await page.evaluate((markup) => navigator.clipboard.write([new ClipboardItem({
    'text/html': new Blob([markup], { type: 'text/html' }),
    'text/plain': new Blob(['Plain and bold\n\nLeaning'], { type: 'text/plain' }),
  })]), html);
  await page.keyboard.press('Control+v');
  await expectEventually(() => page.evaluate(() => [...document.querySelectorAll('.manuscript > *')].map((el) => el.innerHTML)),
    ['Before Plain and <b>bold</b>', '<i>Leaning</i>', 'after']);
  await page.keyboard.press('Control+z');
  await expectEventually(async () => (await blocks(page)).map((b) => b.text), ['Before after']);
  assert.deepEqual(s.errors, []);
});
