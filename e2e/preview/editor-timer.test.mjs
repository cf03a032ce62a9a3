// The session timer as the student meets it: started by the first keystroke of a timed draft only.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { caretInBlock, draft, openEditor, storedDraft } from './support/editor.mjs';
import { expectEventually } from '../../support/wait.mjs';

const pill = (page) => page.locator('.timer-pill');

test('the first keystroke starts a 40-minute timer, which counts down and is kept with the draft', async (t) => {
  const { s, page } = await openEditor(t);
  assert.equal(await pill(page).textContent(), '40:00');
  assert.equal(await pill(page).evaluate((el) => el.classList.contains('is-running')), false);
  await caretInBlock(page, 0);
  await page.keyboard.type('W');
  await expectEventually(() => pill(page).evaluate((el) => el.classList.contains('is-running')), true);
  await page.locator('.timer-pill-text', { hasText: '39:5' }).waitFor();

  // Leaving the editor pauses the timer and writes the time; coming back offers Resume.
  await page.getByRole('button', { name: 'Home', exact: true }).click();
  await page.locator('.continue-card').waitFor();
  await page.waitForFunction(() => JSON.parse(localStorage.getItem('writer.library.v2')).documents[0].timeSpent > 0);
  const stored = await storedDraft(page);
  assert.ok(stored.timeSpent >= 1);
  await page.locator('.continue-card .button-primary').click();
  await pill(page).click();
  await page.getByRole('dialog', { name: 'Session timer' }).getByRole('button', { name: 'Resume' }).waitFor();
  assert.equal(await pill(page).evaluate((el) => el.classList.contains('is-running')), false);
  assert.deepEqual(s.errors, []);
});

test('an untimed draft is not started by typing; a preset sets the limit and clears the time', async (t) => {
  const { s, page } = await openEditor(t, { doc: draft({ timerMinutes: 0, target: 0 }) });
  await caretInBlock(page, 0);
  await page.keyboard.type('Free words');
  assert.equal(await pill(page).textContent(), '00:00');
  assert.equal(await pill(page).evaluate((el) => el.classList.contains('is-running')), false);

  await pill(page).click();
  const menu = page.getByRole('dialog', { name: 'Session timer' });
  await menu.getByRole('button', { name: '20 min' }).click();
  await expectEventually(() => menu.getByRole('button', { name: '20 min' }).getAttribute('aria-pressed'), 'true');
  await expectEventually(() => pill(page).textContent(), '20:00');
  await page.keyboard.press('Escape');
  await expectEventually(() => menu.count(), 0);
  await page.waitForFunction(() => JSON.parse(localStorage.getItem('writer.library.v2')).documents[0].timerMinutes === 20);
  assert.deepEqual(s.errors, []);
});
