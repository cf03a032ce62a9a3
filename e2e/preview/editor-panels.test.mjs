// The rails beside the page: outline, checklist, notes, and closing and reopening them.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { draft, openEditor, storedDraft } from './support/editor.mjs';
import { expectEventually } from '../../support/wait.mjs';

const stored = (page) => page.evaluate(() => JSON.parse(localStorage.getItem('writer.library.v2')).documents[0]);

test('a General Training letter ticks its checklist without moving its edit time, and keeps its notes', async (t) => {
  const doc = draft({ exam: 'ielts_general', task: 'task1', templateId: 'gt-formal', content: '<p>Dear Sir,</p>', words: 2, updatedAt: 1700000000000 });
  const { s, page } = await openEditor(t, { doc });
  const first = page.getByRole('checkbox', { name: 'Cover every bullet point' });
  await first.check();
  await page.waitForFunction(() => JSON.parse(localStorage.getItem('writer.library.v2')).documents[0].checks?.['letter-0'] === true);
  assert.equal((await stored(page)).updatedAt, 1700000000000);
  await expectEventually(() => page.locator('.checklist li.is-checked').count(), 1);

  await page.getByRole('tab', { name: 'Notes' }).click();
  const notes = page.getByRole('textbox', { name: 'Notes' });
  await notes.fill('Use "I am writing to"');
  await page.waitForFunction(() => JSON.parse(localStorage.getItem('writer.library.v2')).documents[0].notes === 'Use "I am writing to"');
  await notes.type(' and sign off.');
  await page.getByRole('tab', { name: 'Goals' }).click();
  await page.waitForFunction(() => JSON.parse(localStorage.getItem('writer.library.v2')).documents[0].notes.endsWith('sign off.'));
  assert.ok((await storedDraft(page)).updatedAt > 1700000000000, 'notes are an edit');
  assert.equal(await page.getByRole('checkbox', { name: 'Cover every bullet point' }).isChecked(), true);
  assert.deepEqual(s.errors, []);
});

test('the outline lists the sections, jumps to one, and names the structure', async (t) => {
  const { s, page } = await openEditor(t, { doc: draft({ content: '<p data-label="Intro" data-hint="h">One two three.</p><p data-hint="x"><br></p><p>Alpha beta gamma delta epsilon zeta eta.</p>', words: 10 }) });
  const rows = page.locator('.outline-row');
  await expectEventually(() => rows.locator('.outline-title').allTextContents(), ['Intro', 'Paragraph 2', 'Alpha beta gamma delta epsilon zeta']);
  await expectEventually(() => rows.locator('.outline-number').allTextContents(), ['01', '02', '03']);
  await expectEventually(() => page.locator('.outline .rail-sub').textContent(), '2 paragraphs');
  await expectEventually(() => page.locator('.outline-foot').textContent(), 'Structure: Opinion (agree or disagree)');
  await rows.nth(2).click();
  await page.keyboard.type(' Theta.');
  await expectEventually(() => page.locator('.manuscript p').nth(2).textContent(), 'Alpha beta gamma delta epsilon zeta eta. Theta.');
  await expectEventually(() => rows.nth(2).getAttribute('aria-current'), 'true');
  assert.deepEqual(s.errors, []);
});

test('a closed side panel stays closed after focus mode, with its reopen button back', async (t) => {
  const { s, page } = await openEditor(t, { doc: draft({ content: '<p>Text</p>', words: 1 }) });
  await page.locator('.side-panel').getByRole('button', { name: 'Close' }).click();
  const reopen = page.getByRole('button', { name: 'Side panel' });
  await reopen.waitFor();
  await page.keyboard.press('Control+Shift+F');
  await expectEventually(() => reopen.count(), 0);
  await expectEventually(() => page.locator('.rail-left').getAttribute('aria-hidden'), 'true');
  await page.keyboard.press('Escape');
  await reopen.waitFor();
  await expectEventually(() => page.locator('.rail-right').getAttribute('aria-hidden'), 'true');
  await expectEventually(() => page.locator('.rail-left').getAttribute('aria-hidden'), 'false');
  await reopen.click();
  await page.locator('.rail-right[aria-hidden="false"]').waitFor();
  await expectEventually(async () => JSON.parse(await page.evaluate(() => localStorage.getItem('writer.prefs.v2'))).rightRail, true);
  assert.deepEqual(s.errors, []);
});

test('a quotation and a list holding paragraphs are counted once, in the editor as in the assess dialog', async (t) => {
  const content = '<blockquote><p>One two three.</p></blockquote><ul><li><p>Four five.</p><p>Six.</p></li></ul>';
  const { s, page } = await openEditor(t, { doc: draft({ content, words: 6 }) });
  await page.locator('.status-bar', { hasText: '6 words' }).waitFor();
  await expectEventually(() => page.locator('.outline-row .outline-title').allTextContents(), ['One two three.', 'Four five.', 'Six.']);
  await page.locator('.manuscript').click();
  await page.keyboard.press('Control+Enter');
  await page.getByRole('dialog', { name: 'Assess your writing' }).locator('.assess-words', { hasText: /^6 words/ }).waitFor();
  assert.deepEqual(s.errors, []);
});
