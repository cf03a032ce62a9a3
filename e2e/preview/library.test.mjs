// The library in browser storage: the first version's key, and a library that cannot be read.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { previewSession, seedStorage, waitForMark } from './support/preview.mjs';

const storage = (page) => page.evaluate(() => Object.fromEntries(Object.entries(localStorage)));

test('the first version\'s documents are read, and saving leaves their key untouched', async (t) => {
  const s = await previewSession(t);
  const page = await s.page();
  const legacy = JSON.stringify([
    { id: 'old-1', title: 'Belonging', content: '<p>Humans seek connection.</p>', type: 'IELTS Task 2', updatedAt: 1700000000000 },
    { id: 'old-2', title: 'Letter', content: '<p>Dear Aziz,</p>', type: 'IELTS General Task 1', updatedAt: 1700000001000 },
  ]);
  await seedStorage(page, s.url, { 'writer.documents.v1': legacy, 'writer.prefs.v2': '{"lang":"en"}' });
  await page.goto(`${s.url}?nosplash`);
  await waitForMark(page, 'writer:interactive');
  await page.getByRole('button', { name: /^Drafts/ }).click();
  await page.getByText('2 drafts saved on this computer').waitFor();
  assert.equal((await storage(page))['writer.library.v2'], undefined);

  // Leaving the page saves the library.
  await page.reload();
  await waitForMark(page, 'writer:interactive');
  const stored = await storage(page);
  assert.equal(stored['writer.documents.v1'], legacy);
  const library = JSON.parse(stored['writer.library.v2']);
  assert.equal(library.format, 'writer.library');
  assert.equal(library.version, 2);
  assert.deepEqual(
    library.documents.map((d) => [d.id, d.exam, d.task, d.target, d.timerMinutes]),
    [
      ['old-1', 'ielts_academic', 'task2', 250, 40],
      ['old-2', 'ielts_general', 'task1', 150, 20],
    ],
  );
  await page.getByRole('button', { name: /^Drafts/ }).click();
  await page.getByText('2 drafts saved on this computer').waitFor();
  assert.deepEqual(s.errors, []);
});

test('a library that cannot be read is kept under its own key and the student is told where', async (t) => {
  const s = await previewSession(t);
  const page = await s.page();
  const broken = '{"format":"writer.library","documents":[{"id":';
  await seedStorage(page, s.url, { 'writer.library.v2': broken, 'writer.prefs.v2': '{"lang":"en"}' });
  await page.goto(`${s.url}?nosplash`);
  await waitForMark(page, 'writer:interactive');
  const where = await page.locator('.notice-banner code').textContent();
  assert.match(where, /^writer\.library\.v2\.unreadable-\d{8}-\d{6}/);
  assert.equal((await storage(page))[where], broken);

  await page.reload();
  await waitForMark(page, 'writer:interactive');
  const stored = await storage(page);
  assert.equal(stored[where], broken);
  assert.deepEqual(JSON.parse(stored['writer.library.v2']).documents, []);
  assert.equal(await page.locator('.notice-banner').count(), 0);
  assert.deepEqual(s.errors, []);
});
