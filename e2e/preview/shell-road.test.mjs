// A new student's first road by keyboard alone: set-up, the new draft, the drafts list, language and theme.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { openApp, storedLibrary } from './support/shell.mjs';
import { expectEventually } from '../../support/wait.mjs';

const active = (page) => page.evaluate(() => document.activeElement?.textContent?.trim() ?? '');

/** Presses Tab until the focused control reads `text`. */
async function tabTo(page, text, { backwards = false } = {}) {
  for (let i = 0; i < 40; i++) {
    if ((await active(page)) === text) return;
    await page.keyboard.press(backwards ? 'Shift+Tab' : 'Tab');
  }
  throw new Error(`no control "${text}" within reach of Tab`);
}

test('from the empty home to a draft, the drafts list, another language and the dark theme, by keyboard', async (t) => {
  const { s, page } = await openApp(t, { lang: 'en', theme: 'light' });
  await tabTo(page, 'Start a session');
  await page.keyboard.press('Enter');
  const dialog = page.getByRole('dialog', { name: 'New writing session' });
  await dialog.waitFor();

  // Enter on the chosen exam's card picks it afresh (Task 1 first); Tab and Enter choose Task 2 instead.
  await page.waitForFunction(() => document.activeElement?.classList.contains('exam-card'));
  await page.keyboard.press('Enter');
  await dialog.getByRole('heading', { name: 'Choose the format.' }).waitFor();
  await page.keyboard.press('Tab');
  await page.keyboard.press('Enter');
  await dialog.getByRole('heading', { name: 'Your question and your pace.' }).waitFor();
  await page.waitForFunction(() => document.activeElement?.tagName === 'INPUT');
  await page.keyboard.type('My first essay');
  await tabTo(page, 'Start writing');
  await page.keyboard.press('Enter');
  await dialog.waitFor({ state: 'detached' });

  await page.keyboard.press('Control+k');
  await page.waitForFunction(() => document.activeElement?.getAttribute('placeholder') === 'Type a command…');
  await page.keyboard.type('drafts');
  await page.keyboard.press('Enter');
  await page.getByRole('heading', { name: 'Drafts', level: 1 }).waitFor();
  await expectEventually(() => page.locator('.draft-title').allTextContents(), ['My first essay']);
  await page.waitForFunction(() => JSON.parse(localStorage.getItem('writer.library.v2') ?? '{"documents":[]}').documents.length === 1);
  assert.deepEqual(
    (await storedLibrary(page)).documents.map((d) => [d.title, d.exam, d.task, d.timerMinutes, d.target]),
    [['My first essay', 'ielts_academic', 'task2', 40, 250]],
  );

  await tabTo(page, 'RU', { backwards: true });
  await page.keyboard.press('Enter');
  await page.getByRole('heading', { name: 'Черновики', level: 1 }).waitFor();
  await page.keyboard.press('Tab');
  await page.keyboard.press('Tab');
  await expectEventually(() => page.evaluate(() => document.activeElement?.getAttribute('aria-label')), 'Тёмная тема');
  await page.keyboard.press('Enter');
  await expectEventually(() => page.evaluate(() => document.documentElement.getAttribute('data-theme')), 'dark');
  assert.deepEqual(s.errors, []);
});
