// Plain-text paste through the page's real clipboard, and Tab.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { blocks, caretInBlock, draft, openEditor } from './support/editor.mjs';
import { expectEventually } from '../../support/wait.mjs';

async function paste(page, text) {
  await page.evaluate((value) => navigator.clipboard.writeText(value), text);
  await page.keyboard.press('Control+v');
}

test('pasting two blocks gives two paragraphs; lines of one block join with a space', async (t) => {
  const { s, page } = await openEditor(t, { doc: draft({ content: '<p>Start.</p>', words: 1 }) });
  await page.context().grantPermissions(['clipboard-read', 'clipboard-write']);
  await caretInBlock(page, 0);
  await page.keyboard.type(' ');
  await paste(page, 'one\r\n\r\ntwo <b>bold</b>');
  await expectEventually(async () => (await blocks(page)).map((b) => b.text), ['Start. one', 'two <b>bold</b>']);
  assert.equal(await page.locator('.manuscript b').count(), 0, 'markup in the clipboard stays text');

  await paste(page, '\nthree\nfour');
  await expectEventually(async () => (await blocks(page)).at(-1).text, 'two <b>bold</b> three four');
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
