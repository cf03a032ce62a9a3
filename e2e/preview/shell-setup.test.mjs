// The new-session dialog: the default road to a draft, and free writing.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { openApp, storedLibrary } from './support/shell.mjs';
import { expectEventually } from '../../support/wait.mjs';

const pressed = (dialog) => dialog.locator('[aria-pressed="true"]').allTextContents();

test('Next, Next, Start writing creates the Academic Task 2 opinion draft and opens it', async (t) => {
  const { s, page } = await openApp(t);
  await page.getByRole('button', { name: 'New session' }).first().click();
  const dialog = page.getByRole('dialog', { name: 'New writing session' });
  await dialog.getByRole('heading', { name: 'What are you preparing for?' }).waitFor();
  await dialog.getByRole('button', { name: 'Next' }).click();
  await dialog.getByRole('heading', { name: 'Choose the format.' }).waitFor();
  await dialog.getByRole('button', { name: 'Next' }).click();
  await dialog.getByRole('heading', { name: 'Your question and your pace.' }).waitFor();
  await page.waitForFunction(() => document.activeElement?.getAttribute('placeholder') === 'Opinion (agree or disagree)');
  await expectEventually(() => pressed(dialog), ['Opinion (agree or disagree)', '40 min']);
  await expectEventually(() => dialog.locator('.setup-foot-summary').textContent(), '40 min · 250+ words');
  await dialog.getByRole('button', { name: 'Start writing' }).click();
  await dialog.waitFor({ state: 'detached' });

  await page.waitForFunction(() => JSON.parse(localStorage.getItem('writer.library.v2') ?? '{"documents":[]}').documents.length === 1);
  const [doc] = (await storedLibrary(page)).documents;
  assert.equal(doc.title, 'Opinion (agree or disagree)');
  assert.deepEqual([doc.exam, doc.task, doc.timerMinutes, doc.target, doc.templateId], ['ielts_academic', 'task2', 40, 250, 't2-opinion']);
  assert.match(doc.prompt, /^Some people believe that a sense of belonging/);
  assert.deepEqual(
    [...doc.content.matchAll(/data-label="([^"]*)"/g)].map((match) => match[1]),
    ['Intro', 'Body 1', 'Body 2', 'Close'],
  );
  await expectEventually(() => page.locator('.sidebar').count(), 0, { message: 'the editor fills the window' });
  assert.deepEqual(s.errors, []);
});

test('free writing goes straight to the last step, untimed and blank, and Back returns to the first', async (t) => {
  const { s, page } = await openApp(t, { lang: 'ru', theme: 'dark' });
  await page.locator('.new-session').click();
  const dialog = page.getByRole('dialog', { name: 'Новая сессия' });
  await dialog.locator('.exam-card').nth(3).click();
  await dialog.locator('.session-form').waitFor();
  assert.equal(await dialog.locator('textarea').inputValue(), '');
  const chips = await dialog.locator('.chips button.chip').allTextContents();
  assert.deepEqual(chips, [
    'Без структуры (чистый лист)',
    '20 мин',
    '40 мин',
    '60 мин',
    'Без таймера',
    'Своё время',
  ]);
  assert.deepEqual(await pressed(dialog), ['Без структуры (чистый лист)', 'Без таймера']);
  await dialog.locator('.setup-foot .button-quiet').click();
  await dialog.locator('.exam-cards').waitFor();
  assert.deepEqual(s.errors, []);
});

test('a structure card seeds the last step; the step list goes back to the format with the task chosen', async (t) => {
  const { s, page } = await openApp(t);
  await page.getByRole('button', { name: 'Structures', exact: true }).click();
  await page.getByRole('button', { name: 'IELTS General Training', exact: true }).click();
  await expectEventually(() => page.locator('.structure-name').allTextContents(), ['Formal letter', 'Informal letter']);
  await page.locator('.structure-card').nth(1).click();
  const dialog = page.getByRole('dialog', { name: 'New writing session' });
  await dialog.getByRole('heading', { name: 'Your question and your pace.' }).waitFor();
  await expectEventually(() => pressed(dialog), ['Informal letter', '20 min']);
  await dialog.getByRole('button', { name: 'Format' }).click();
  await dialog.getByRole('heading', { name: 'Choose the format.' }).waitFor();
  await expectEventually(() => pressed(dialog), ['Task 1 · Letter, Formal, semi-formal or informal letter, 20 min, 150+ words']);
  assert.deepEqual(s.errors, []);
});

test('custom minutes and a word target typed with decimals are stored as whole numbers', async (t) => {
  const { s, page } = await openApp(t);
  await page.getByRole('button', { name: 'New session' }).first().click();
  const dialog = page.getByRole('dialog', { name: 'New writing session' });
  await dialog.getByRole('button', { name: 'Next' }).click();
  await dialog.getByRole('heading', { name: 'Choose the format.' }).waitFor();
  await dialog.getByRole('button', { name: 'Next' }).click();
  await dialog.getByRole('button', { name: 'Custom' }).click();
  await dialog.getByRole('spinbutton', { name: 'Minutes' }).fill('2.5');
  await dialog.getByRole('spinbutton', { name: 'Word target' }).fill('255.5');
  await page.waitForFunction(() => document.querySelector('.setup-foot-summary')?.textContent === '3 min · 256+ words');
  await dialog.getByRole('button', { name: 'Start writing' }).click();
  await page.waitForFunction(() => JSON.parse(localStorage.getItem('writer.library.v2') ?? '{"documents":[]}').documents.length === 1);
  const [doc] = (await storedLibrary(page)).documents;
  assert.deepEqual([doc.timerMinutes, doc.target], [3, 256]);
  assert.deepEqual(s.errors, []);
});

test('Enter in the title field starts the session with that title, as Start writing does', async (t) => {
  const { s, page } = await openApp(t);
  await page.getByRole('button', { name: 'New session' }).first().click();
  const dialog = page.getByRole('dialog', { name: 'New writing session' });
  await dialog.getByRole('button', { name: 'Next' }).click();
  await dialog.getByRole('button', { name: 'Next' }).click();
  const title = dialog.getByRole('textbox', { name: 'Title' });
  await title.waitFor();
  await page.waitForFunction(() => document.activeElement?.getAttribute('placeholder') === 'Opinion (agree or disagree)');
  await page.keyboard.type('Cities and cars');
  await page.keyboard.press('Enter');
  await dialog.waitFor({ state: 'detached' });
  await page.waitForFunction(() => JSON.parse(localStorage.getItem('writer.library.v2') ?? '{"documents":[]}').documents.length === 1);
  const [doc] = (await storedLibrary(page)).documents;
  assert.deepEqual([doc.title, doc.exam, doc.task, doc.timerMinutes, doc.templateId], ['Cities and cars', 'ielts_academic', 'task2', 40, 't2-opinion']);
  await expectEventually(() => page.locator('.editor-bar input').first().inputValue(), 'Cities and cars');
  assert.deepEqual(s.errors, []);
});
