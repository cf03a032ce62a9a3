// Structure sections in the real editing engine: Enter, deleting and undo.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { blocks, caretInBlock, openEditor } from './support/editor.mjs';

const INTRO_HINT = '"Paraphrase the question and state your position clearly."';

test('Enter at the end of a labelled section keeps its label; the new paragraph shows no hint', async (t) => {
  const { s, page } = await openEditor(t);
  await caretInBlock(page, 0);
  await page.keyboard.type('Cities grow.');
  await page.keyboard.press('Enter');
  await page.keyboard.type('More');
  const [intro, added, body1] = await blocks(page);
  assert.deepEqual(intro, { tag: 'p', label: 'Intro', hint: true, empty: false, text: 'Cities grow.', shown: 'none' });
  assert.deepEqual({ ...added, shown: undefined }, { tag: 'p', label: null, hint: false, empty: false, text: 'More', shown: undefined });
  assert.equal(body1.label, 'Body 1');
  assert.equal(body1.empty, true);

  // Enter in the new paragraph: no hint appears on either side.
  await page.keyboard.press('Enter');
  const after = await blocks(page);
  assert.equal(after.filter((b) => b.label === 'Intro').length, 1);
  assert.equal(after[2].hint, false);
  assert.equal(after[2].shown, 'none');
  assert.deepEqual(s.errors, []);
});

test('deleting a section\'s text brings its hint back, and undo takes the text back again', async (t) => {
  const { s, page } = await openEditor(t);
  assert.equal((await blocks(page))[0].shown, INTRO_HINT);
  await caretInBlock(page, 0);
  await page.keyboard.type('abc');
  assert.equal((await blocks(page))[0].shown, 'none');
  for (let i = 0; i < 3; i++) await page.keyboard.press('Backspace');
  let [intro] = await blocks(page);
  assert.equal(intro.empty, true);
  assert.equal(intro.shown, INTRO_HINT);

  await page.keyboard.press('Control+z');
  [intro] = await blocks(page);
  assert.equal(intro.text, 'abc');
  assert.equal(intro.shown, 'none');

  // The toolbar's Undo goes back through the engine's history too (the engine decides how typing is grouped).
  const undo = page.getByRole('button', { name: 'Undo', exact: true });
  for (let i = 0; i < 3 && (await blocks(page))[0].text !== ''; i++) await undo.click();
  [intro] = await blocks(page);
  assert.equal(intro.text, '');
  assert.equal(intro.text, '');
  assert.equal(intro.shown, INTRO_HINT);
  await page.getByRole('button', { name: 'Redo', exact: true }).click();
  [intro] = await blocks(page);
  assert.match(intro.text, /^a/);
  assert.equal(intro.shown, 'none');
  assert.deepEqual(s.errors, []);
});
