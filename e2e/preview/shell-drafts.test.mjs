// The drafts list: search in titles and questions, the best-result sort, the row menu by keyboard, delete and undo.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { sampleLibrary } from './support/sample-library.mjs';
import { openApp, toastTexts } from './support/shell.mjs';
import { expectEventually } from '../../support/wait.mjs';

const titles = (page) => page.locator('.draft-title').allTextContents();
const ALL = ['Why community matters', 'Phones in schools', 'Letter to the course organiser', 'Morning pages'];

test('search finds a question\'s words, filters combine, and the best result sorts a CEFR score first', async (t) => {
  const { s, page } = await openApp(t, { library: sampleLibrary() });
  await page.getByRole('button', { name: /^Drafts/ }).click();
  await expectEventually(() => titles(page), ALL);

  const search = page.getByRole('searchbox', { name: 'Search' });
  await search.fill('belong');
  await expectEventually(() => titles(page), ['Why community matters'], { message: 'the prompt holds "Belonging", the title does not' });
  await search.fill('   ');
  await expectEventually(() => titles(page), ALL);

  await search.fill('letter');
  await page.getByRole('button', { name: 'CEFR', exact: true }).click();
  await page.getByText('Nothing matches').waitFor();
  await page.getByRole('button', { name: 'Clear filter' }).click();
  await expectEventually(() => titles(page), ALL);
  await expectEventually(() => search.inputValue(), '');

  await page.getByRole('button', { name: 'Sort' }).click();
  await page.getByRole('menuitem', { name: 'Best result' }).click();
  await expectEventually(() => titles(page), ['Phones in schools', 'Letter to the course organiser', 'Why community matters', 'Morning pages']);
  await page.getByRole('button', { name: 'Sort' }).click();
  await page.getByRole('menuitem', { name: 'Title' }).click();
  await expectEventually(() => titles(page), ['Letter to the course organiser', 'Morning pages', 'Phones in schools', 'Why community matters']);
  assert.deepEqual(s.errors, []);
});

test('a draft is duplicated and deleted from its menu by keyboard, and Undo puts it back in its place', async (t) => {
  const { s, page } = await openApp(t, { library: sampleLibrary() });
  await page.getByRole('button', { name: /^Drafts/ }).click();
  await page.locator('.draft-title').first().waitFor();

  // Duplicate the second draft: Enter opens its menu with the first entry focused, the arrows walk it.
  await page.getByRole('button', { name: 'More' }).nth(1).focus();
  const focusedText = () => page.evaluate(() => document.activeElement?.textContent);
  await page.keyboard.press('Enter');
  await expectEventually(focusedText, 'Open');
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('ArrowDown');
  await expectEventually(focusedText, 'Duplicate');
  await page.keyboard.press('Enter');
  await expectEventually(() => toastTexts(page), ['Draft duplicated']);
  const withCopy = await expectEventually(() => titles(page), (shown) => assert.equal(shown[0], 'Phones in schools (duplicate)'));
  assert.equal(withCopy.length, ALL.length + 1);

  // Delete the third row (the original "Phones in schools"), then undo.
  await page.getByRole('button', { name: 'More' }).nth(2).click();
  await page.getByRole('menuitem', { name: 'Delete' }).click();
  await expectEventually(() => titles(page), withCopy.filter((_, i) => i !== 2));
  await page.getByRole('button', { name: 'Undo' }).click();
  await expectEventually(() => titles(page), withCopy);
  await expectEventually(() => page.getByRole('button', { name: 'Undo' }).count(), 0, { message: 'the notice goes with its action' });
  assert.deepEqual(s.errors, []);
});
