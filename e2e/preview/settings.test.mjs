// Settings changes the preferences at once, they survive a restart, and "system" follows the system live.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { previewSession, screenshot, seedStorage, waitForMark } from './support/preview.mjs';
import { expectEventually } from '../../support/wait.mjs';

const rootState = (page) =>
  page.evaluate(() => ({
    theme: document.documentElement.getAttribute('data-theme'),
    lang: document.documentElement.getAttribute('lang'),
    motion: document.documentElement.getAttribute('data-motion'),
    font: document.documentElement.getAttribute('data-font'),
    size: document.documentElement.style.getPropertyValue('--manuscript-size'),
  }));

test('Settings changes preferences at once and they persist', async (t) => {
  const s = await previewSession(t);
  const page = await s.page();
  await page.emulateMedia({ colorScheme: 'light' });
  await seedStorage(page, s.url, { 'writer.prefs.v2': '{"lang":"en","leftRail":false,"future":42}' });
  await page.goto(`${s.url}?nosplash`);
  await waitForMark(page, 'writer:interactive');
  await page.getByRole('button', { name: 'Settings' }).click();
  await page.getByRole('heading', { name: 'Settings', level: 1 }).waitFor();
  await screenshot(page, 'preview-settings-en-paper');

  await page.getByRole('button', { name: 'Espresso' }).click();
  await page.getByRole('switch', { name: 'Reduce motion' }).click();
  await page.getByRole('button', { name: 'Literata' }).click();
  await page.getByRole('slider', { name: 'Text size' }).fill('22');
  await page.getByLabel('Feedback language').selectOption('ru');
  await page.getByRole('button', { name: 'Quick check' }).click();
  await page.getByRole('switch', { name: 'Instant checks' }).click();
  await page.getByRole('button', { name: 'American' }).click();
  await expectEventually(() => rootState(page), { theme: 'dark', lang: 'en', motion: 'reduced', font: 'book', size: '22px' });
  await screenshot(page, 'preview-settings-en-espresso');

  await page.locator('.settings-page').getByRole('button', { name: 'Русский' }).click();
  await page.getByRole('heading', { name: 'Настройки', level: 1 }).waitFor();
  await screenshot(page, 'preview-settings-ru-espresso');

  await page.reload();
  await waitForMark(page, 'writer:interactive');
  assert.deepEqual(await rootState(page), { theme: 'dark', lang: 'ru', motion: 'reduced', font: 'book', size: '22px' });
  const stored = JSON.parse(await page.evaluate(() => localStorage.getItem('writer.prefs.v2')));
  assert.deepEqual(stored, {
    lang: 'ru',
    theme: 'dark',
    font: 'book',
    fontSize: 22,
    spellcheck: true,
    reducedMotion: true,
    feedbackLanguage: 'ru',
    defaultMode: 'quick',
    leftRail: false,
    rightRail: true,
    future: 42,
    instantChecks: false,
    checkDialect: 'american',
    myWords: [],
  });
  assert.deepEqual(s.errors, []);
});

test('a "system" theme follows the system colour scheme without a restart; an explicit one does not', async (t) => {
  const s = await previewSession(t);
  const page = await s.page();
  await page.emulateMedia({ colorScheme: 'light' });
  await seedStorage(page, s.url, {});
  await page.goto(`${s.url}?nosplash`);
  await waitForMark(page, 'writer:interactive');
  await page.emulateMedia({ colorScheme: 'dark' });
  await page.waitForFunction(() => document.documentElement.getAttribute('data-theme') === 'dark');
  assert.equal(await page.evaluate(() => localStorage.getItem('writer.prefs.v2')), null);

  await page.getByRole('button', { name: 'Yorugʻ mavzu' }).click();
  await expectEventually(async () => (await rootState(page)).theme, 'light');
  await expectEventually(async () => JSON.parse(await page.evaluate(() => localStorage.getItem('writer.prefs.v2')) ?? '{}').theme, 'light');
  await page.emulateMedia({ colorScheme: 'dark' });
  await page.emulateMedia({ colorScheme: 'light' });
  await page.emulateMedia({ colorScheme: 'dark' });
  assert.equal((await rootState(page)).theme, 'light');
});

test('Settings shows the centre base address the app calls, and why an address is not used', async (t) => {
  const s = await previewSession(t);
  const page = await s.page();
  const row = page.locator('.setting-row', { hasText: 'Centre address' });
  for (const [url, address, hint] of [
    ['centre.example.uz/', 'https://centre.example.uz/api/v1/', ''],
    ['http://centre.example.uz', 'http://centre.example.uz', 'That address isn’t secure (https is required).'],
  ]) {
    await seedStorage(page, s.url, {
      'writer.prefs.v2': '{"lang":"en","theme":"light"}',
      'writer.centre': JSON.stringify({ url, token: 'secret-token', centre_name: 'Registan' }),
    });
    await page.goto(`${s.url}?nosplash`);
    await waitForMark(page, 'writer:interactive');
    await page.getByRole('button', { name: 'Settings' }).click();
    await row.locator('code').waitFor();
    assert.equal(await row.locator('code').textContent(), address);
    assert.equal(await row.locator('.setting-hint').count() ? await row.locator('.setting-hint').textContent() : '', hint);
    assert.equal(await page.getByText('secret-token').count(), 0);
  }
  await row.scrollIntoViewIfNeeded();
  await screenshot(page, 'preview-settings-centre-refused');
  assert.deepEqual(s.errors, []);
});
