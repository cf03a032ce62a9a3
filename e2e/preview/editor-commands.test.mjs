// The toolbar, the question card, the draft menu and the keys around focus mode.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { caretInBlock, draft, openEditor, recordedToasts, recordToasts } from './support/editor.mjs';
import { expectEventually } from '../../support/wait.mjs';

const selectWord = (page, word) =>
  page.evaluate((w) => {
    const el = document.querySelector('.manuscript');
    const walker = document.createTreeWalker(el, NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      const at = node.data.indexOf(w);
      if (at < 0) continue;
      el.focus();
      const range = document.createRange();
      range.setStart(node, at);
      range.setEnd(node, at + w.length);
      getSelection().removeAllRanges();
      getSelection().addRange(range);
      return new Promise((done) => requestAnimationFrame(() => setTimeout(done, 0)));
    }
    throw new Error(`no ${w}`);
  }, word);

test('toolbar: bold keeps the selection, a link gets https and opens elsewhere, the block select makes a heading', async (t) => {
  const { s, page } = await openEditor(t, { doc: draft({ content: '<p>Cities grow fast.</p><p>Read more here.</p>', words: 6 }) });
  await selectWord(page, 'grow');
  await page.getByRole('button', { name: 'Bold' }).click();
  await expectEventually(() => page.locator('.manuscript p').first().innerHTML(), 'Cities <b>grow</b> fast.');
  assert.equal(await page.getByRole('button', { name: 'Bold' }).getAttribute('title'), 'Bold (Ctrl+B)');

  await selectWord(page, 'here');
  await page.getByRole('button', { name: 'Link' }).click();
  const field = page.getByPlaceholder('https://…');
  await field.press('Escape');
  await expectEventually(() => field.count(), 0);
  await selectWord(page, 'here');
  await page.getByRole('button', { name: 'Link' }).click();
  await field.fill('example.org/a');
  await field.press('Enter');
  await expectEventually(
    () => page.locator('.manuscript p').nth(1).innerHTML(),
    'Read more <a href="https://example.org/a" rel="noreferrer noopener" target="_blank">here</a>.',
  );

  await caretInBlock(page, 0);
  await page.getByRole('combobox', { name: 'Paragraph' }).selectOption('h2');
  await expectEventually(() => page.locator('.manuscript > *').first().evaluate((el) => el.tagName), 'H2');
  assert.deepEqual(s.errors, []);
});

test('the question card edits and saves the question, trimmed; Cancel leaves it as it was', async (t) => {
  const { s, page } = await openEditor(t, { doc: draft({ prompt: '', content: '<p>x</p>', words: 1 }) });
  const card = page.getByRole('region', { name: 'Question' });
  assert.equal(await card.locator('.question-text').textContent(), 'No question — free writing. Add one any time.');
  await card.getByRole('button', { name: 'Edit question' }).click();
  await card.getByRole('textbox').fill('  Discuss both views.  ');
  await card.getByRole('button', { name: 'Cancel' }).click();
  await expectEventually(() => card.locator('.question-text').textContent(), 'No question — free writing. Add one any time.');
  await card.getByRole('button', { name: 'Edit question' }).click();
  await card.getByRole('textbox').fill('  Discuss both views.  ');
  await card.getByRole('button', { name: 'Save question' }).click();
  await expectEventually(() => card.locator('.question-text').textContent(), 'Discuss both views.');
  await card.getByRole('button', { name: 'Hide question' }).click();
  await expectEventually(() => card.locator('.question-text').count(), 0);
  await page.waitForFunction(() => JSON.parse(localStorage.getItem('writer.library.v2')).documents[0].prompt === 'Discuss both views.');
  assert.deepEqual(s.errors, []);
});

test('duplicating opens the copy; deleting goes to the drafts and Undo puts the draft back in its place', async (t) => {
  const older = draft({ id: 'draft-older', title: 'Older', updatedAt: 1, createdAt: 1, content: '<p>old</p>', words: 1 });
  const { s, page } = await openEditor(t, { doc: draft({ content: '<p>Mine</p>', words: 1 }), others: [older] });
  await recordToasts(page);
  const menu = () => page.getByRole('button', { name: 'Draft', exact: true }).click();

  await caretInBlock(page, 0);
  await page.keyboard.type(' words');
  await menu();
  await page.getByRole('menuitem', { name: 'Duplicate draft' }).click();
  await page.waitForFunction(() => document.querySelector('.editor-title')?.value === 'Belonging (duplicate)');
  await expectEventually(() => page.locator('.manuscript').textContent(), 'Mine words');

  await menu();
  await page.getByRole('menuitem', { name: 'Delete draft' }).click();
  await page.locator('.toast', { hasText: '“Belonging (duplicate)” deleted' }).waitFor();
  await expectEventually(() => page.locator('.manuscript').count(), 0);
  await page.locator('.toast-action', { hasText: 'Undo' }).click();
  await page.waitForFunction(() => JSON.parse(localStorage.getItem('writer.library.v2')).documents.length === 3);
  const ids = await page.evaluate(() => JSON.parse(localStorage.getItem('writer.library.v2')).documents.map((d) => d.title));
  assert.deepEqual(ids, ['Belonging (duplicate)', 'Belonging', 'Older']);
  assert.deepEqual((await recordedToasts(page)).slice(0, 1), ['Draft duplicated']);
  assert.deepEqual(s.errors, []);
});

test('Escape with the command palette open closes the palette and leaves focus mode on', async (t) => {
  const { s, page } = await openEditor(t, { doc: draft({ content: '<p>x</p>', words: 1 }) });
  await page.keyboard.press('Control+Shift+F');
  await page.locator('.editor.is-focus').waitFor();
  await page.keyboard.press('Control+k');
  await page.getByRole('dialog', { name: 'Commands' }).waitFor();
  await page.keyboard.press('Escape');
  await page.getByRole('dialog', { name: 'Commands' }).waitFor({ state: 'detached' });
  assert.equal(await page.locator('.editor.is-focus').count(), 1);
  await page.keyboard.press('Escape');
  await expectEventually(() => page.locator('.editor.is-focus').count(), 0);
  assert.deepEqual(s.errors, []);
});
