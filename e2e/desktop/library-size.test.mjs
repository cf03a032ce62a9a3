// A library near its size limit says so where the student looks (Home, Settings), and entries of the library
// that are not drafts are kept in a file of their own instead of vanishing at the first save.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, readdirSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { By, Key } from 'selenium-webdriver';
import { expectEventually, waitFor } from '../../support/wait.mjs';
import { clickWhenReady, first, makeHome, startApp } from '../../support/desktop.mjs';

function draft(id, title, content) {
  const now = Date.now();
  return {
    id, title, exam: 'free', task: 'free', prompt: '', content, notes: '', target: 0, timerMinutes: 0, timeSpent: 0,
    words: 1, createdAt: now, updatedAt: now, assessments: [], pending: null,
  };
}

function writeLibrary(home, documents) {
  mkdirSync(home.data, { recursive: true });
  writeFileSync(join(home.data, 'writer-library.json'), JSON.stringify({ format: 'writer.library', version: 2, activity: {}, documents }));
}

async function started(t, home) {
  const app = await startApp({ home });
  t.after(() => app.stop());
  await waitFor(() => app.windows().length > 0);
  await waitFor(() => app.driver.executeScript("return !document.getElementById('splash')"), { timeout: 40000 });
  return app;
}

// Screens fade in: a picture is taken once nothing moves and `css` is in view.
async function picture(app, name, css) {
  await app.driver.executeScript('document.querySelector(arguments[0])?.scrollIntoView({ block: "center" })', css);
  await waitFor(() => app.driver.executeScript('return document.getAnimations().every((a) => a.playState !== "running")'));
  await app.screenshot(name);
}

const textOf = (driver, css) =>
  driver.executeScript('const e = document.querySelector(arguments[0]); return e ? e.textContent : "";', css);

test('a library past 80 % of its limit shows its size and how to make room, on Home and in Settings', async (t) => {
  const home = makeHome();
  // 21 MiB of words in one draft: 84 % of 25 MiB.
  writeLibrary(home, [draft('draft-big', 'Big', `<p>${'word '.repeat(21 * 1024 * 1024 / 5)}</p>`)]);
  const app = await started(t, home);
  const { driver } = app;
  await expectEventually(() => textOf(driver, '.home-page .library-size-note'), /21 MB joy egallaydi, chegarasi esa 25 MB.*oʻchiring/);
  await picture(app, 'library-size-home', '.library-size-note');
  await clickWhenReady(driver, By.xpath("//nav//*[text()='Sozlamalar']"));
  await expectEventually(() => textOf(driver, '.library-size-note'), /21 MB joy egallaydi, chegarasi esa 25 MB/);
  await picture(app, 'library-size-settings', '.library-size-note');
});

test('a library past its limit opens, and the first save says the limit is reached and how to make room', async (t) => {
  const home = makeHome();
  writeLibrary(home, [
    draft('draft-big', 'Big', `<p>${'word '.repeat(25.5 * 1024 * 1024 / 5)}</p>`),
    draft('draft-small', 'Small', '<p>Small draft.</p>'),
  ]);
  const before = readFileSync(join(home.data, 'writer-library.json'));
  const app = await started(t, home);
  const { driver } = app;
  await expectEventually(() => textOf(driver, '.home-page .library-size-note'), /25,5 MB joy egallaydi, chegarasi esa 25 MB/);
  const row = await first(driver, By.xpath("//button[contains(@class, 'list-row')][.//*[text()='Small']]"));
  await row.click();
  const page = await first(driver, By.css('.manuscript'));
  await page.click();
  await page.sendKeys(Key.END, ' More.');
  await expectEventually(() => textOf(driver, '.save-alert[role=alert]'), /25 MB chegarasiga yetdi.*eksport qilib, keyin oʻchiring/);
  await picture(app, 'library-too-large-alert', '.save-alert');
  assert.ok(readFileSync(join(home.data, 'writer-library.json')).equals(before), 'the file is as it was');
});

test('a library well under its limit shows no size note', async (t) => {
  const home = makeHome();
  writeLibrary(home, [draft('draft-small', 'Small', '<p>word</p>')]);
  const app = await started(t, home);
  await first(app.driver, By.css('.home-page'));
  assert.equal(await textOf(app.driver, '.library-size-note'), '');
});

test('entries that are not drafts are kept, owner-only, beside the library at the first save, and the student is told', async (t) => {
  const home = makeHome();
  const strays = [{ id: 42, content: '<p>A numeric id.</p>' }, { id: 'no-content', title: 'Lost?' }, 'not an object'];
  writeLibrary(home, [draft('draft-ok', 'Readable', '<p>Readable draft.</p>'), ...strays]);
  const app = await started(t, home);
  const { driver } = app;
  const row = await first(driver, By.xpath("//button[contains(@class, 'list-row')][.//*[text()='Readable']]"));
  await row.click();
  const page = await first(driver, By.css('.manuscript'));
  await page.click();
  await page.sendKeys(Key.END, ' Edited.');

  const kept = await waitFor(() => readdirSync(home.data).find((name) => /^writer-library\.unreadable-\d{4}-\d\d-\d\d\.json$/.test(name)));
  assert.deepEqual(JSON.parse(readFileSync(join(home.data, kept), 'utf8')), strays);
  assert.equal(statSync(join(home.data, kept)).mode & 0o777, 0o600);
  await expectEventually(() => readFileSync(join(home.data, 'writer-library.json'), 'utf8'), /Readable draft\. Edited\./);

  await clickWhenReady(driver, By.css('.editor-back'));
  await expectEventually(() => textOf(driver, '.page-notices'), new RegExp(`3 ta yozuvni oʻqib boʻlmadi.*${kept.replace(/\./g, '\\.')}`));
  await picture(app, 'library-kept-entries', '.page-notices');
});
