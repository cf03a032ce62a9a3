// Structure sections in the real editing engine: Enter, deleting and undo.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { blocks, caretInBlock, openEditor } from './support/editor.mjs';
import { expectEventually } from '../../support/wait.mjs';

const INTRO_HINT = '"Paraphrase the question and state your position clearly."';

test('Enter at the end of a labelled section keeps its label; the new paragraph shows no hint', async (t) => {
  const { s, page } = await openEditor(t);
  await caretInBlock(page, 0);
  await page.keyboard.type('Cities grow.');
  await page.keyboard.press('Enter');
  await page.keyboard.type('More');
  await expectEventually(
    async () => {
      const [intro, added, body1] = await blocks(page);
      return [intro, { ...added, shown: undefined }, [body1.label, body1.empty]];
    },
    [
      { tag: 'p', label: 'Intro', hint: true, empty: false, text: 'Cities grow.', shown: 'none' },
      { tag: 'p', label: null, hint: false, empty: false, text: 'More', shown: undefined },
      ['Body 1', true],
    ],
  );

  // Enter in the new paragraph: no hint appears on either side.
  await page.keyboard.press('Enter');
  await expectEventually(async () => {
    const after = await blocks(page);
    return [after.filter((b) => b.label === 'Intro').length, after[2].hint, after[2].shown];
  }, [1, false, 'none']);
  assert.deepEqual(s.errors, []);
});

test('deleting a section\'s text brings its hint back, and undo takes the text back again', async (t) => {
  const { s, page } = await openEditor(t);
  const intro = async () => (await blocks(page))[0];
  const only = (...keys) => async () => {
    const block = await intro();
    return Object.fromEntries(keys.map((key) => [key, block[key]]));
  };
  await expectEventually(async () => (await intro()).shown, INTRO_HINT);
  await caretInBlock(page, 0);
  await page.keyboard.type('abc');
  await expectEventually(async () => (await intro()).shown, 'none');
  for (let i = 0; i < 3; i++) await page.keyboard.press('Backspace');
  await expectEventually(only('empty', 'shown'), { empty: true, shown: INTRO_HINT });

  await page.keyboard.press('Control+z');
  await expectEventually(only('text', 'shown'), { text: 'abc', shown: 'none' });

  // The toolbar's Undo goes back through the same history as Ctrl Z:
  // each press takes some text away, until none is left.
  const undo = page.getByRole('button', { name: 'Undo', exact: true });
  for (let i = 0; i < 3 && (await intro()).text !== ''; i++) {
    const before = (await intro()).text;
    await undo.click();
    await expectEventually(async () => (await intro()).text, (text) => assert.notEqual(text, before));
  }
  await expectEventually(only('text', 'shown'), { text: '', shown: INTRO_HINT });
  await page.getByRole('button', { name: 'Redo', exact: true }).click();
  await expectEventually(intro, ({ text, shown }) => {
    assert.match(text, /^a/);
    assert.equal(shown, 'none');
  });
  assert.deepEqual(s.errors, []);
});
