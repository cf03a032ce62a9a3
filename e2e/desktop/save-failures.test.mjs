// Saves that fail where a student meets it: a full disk and a data folder that cannot be written, each a small
// tmpfs of its own (we run as root, so folder permissions would not stop a write; a read-only mount does). The
// failure is shown in an alert that stays, the library tries again by itself, and closing the window with words
// the file does not hold asks first.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { closeSync, mkdirSync, openSync, readFileSync, rmSync, writeFileSync, writeSync } from 'node:fs';
import { join } from 'node:path';
import { By, Key } from 'selenium-webdriver';
import { dialogWindow, typeIntoDialog } from './support/dialogs.mjs';
import { expectEventually, waitFor } from '../../support/wait.mjs';
import { clickWhenReady, first, makeHome, startApp } from '../../support/desktop.mjs';

const mount = (...args) => execFileSync('mount', args, { stdio: 'pipe' });

/** The data folder as a tmpfs of `size`, or null where this machine cannot mount one. */
function smallDataFolder(t, size = '1m') {
  const home = makeHome('lumora-e2e-saves-');
  mkdirSync(home.data, { recursive: true });
  try {
    mount('-t', 'tmpfs', '-o', `size=${size},mode=0700`, 'tmpfs', home.data);
  } catch {
    return null;
  }
  t.after(() => {
    try {
      execFileSync('umount', ['-l', home.data], { stdio: 'pipe' });
    } catch {
      // already gone
    }
  });
  return home;
}

function writeLibrary(home) {
  const now = Date.now();
  writeFileSync(join(home.data, 'writer-library.json'), JSON.stringify({
    format: 'writer.library', version: 2, activity: {},
    documents: [{
      id: 'draft-saves', title: 'Saves test', exam: 'free', task: 'free', prompt: '',
      content: '<p>The first line stays.</p>', notes: '', target: 0, timerMinutes: 0, timeSpent: 0,
      words: 4, createdAt: now, updatedAt: now, assessments: [], pending: null,
    }],
  }));
}

/** Fills the disk to its last byte; answers the filler's path. */
function fillDisk(folder) {
  const path = join(folder, 'filler.bin');
  const fd = openSync(path, 'w');
  const chunk = Buffer.alloc(4096);
  try {
    for (;;) writeSync(fd, chunk);
  } catch (error) {
    if (error.code !== 'ENOSPC') throw error;
    // The last partial block.
    try {
      for (;;) writeSync(fd, Buffer.alloc(1));
    } catch {
      // full
    }
  } finally {
    closeSync(fd);
  }
  return path;
}

const savedText = (home) => readFileSync(join(home.data, 'writer-library.json'), 'utf8');

// The program, in its default Uzbek, on the draft in the editor, with `typed` added at its end.
async function startAndType(t, home, typed) {
  const app = await startApp({ home });
  t.after(() => app.stop());
  const { driver } = app;
  await waitFor(() => app.windows().length > 0);
  await waitFor(() => driver.executeScript("return !document.getElementById('splash')"));
  const row = await first(driver, By.xpath("//button[contains(@class, 'list-row')][.//*[text()='Saves test']]"));
  await row.click();
  const page = await first(driver, By.css('.manuscript'));
  await page.click();
  await page.sendKeys(Key.END, typed);
  return app;
}

// A picture once nothing moves.
async function picture(app, name) {
  await waitFor(() => app.driver.executeScript('return document.getAnimations().every((a) => a.playState !== "running")'));
  await app.screenshot(name);
}

const alertText = (driver) =>
  driver.executeScript("const a = document.querySelector('.save-alert[role=alert]'); return a ? a.textContent : '';");

test('a full disk shows an alert that stays, and the words are saved by themselves once there is room', async (t) => {
  const home = smallDataFolder(t);
  if (!home) return t.skip('tmpfs cannot be mounted here');
  writeLibrary(home);
  const filler = fillDisk(home.data);

  const running = await startAndType(t, home, ' Written on a full disk.');
  const { driver } = running;
  await expectEventually(() => alertText(driver), /Diskda joy qolmadi\..*oʻzi qayta urinib turadi/);
  await picture(running, 'save-failure-disk-full');
  assert.doesNotMatch(savedText(home), /Written on a full disk/);

  rmSync(filler);
  await expectEventually(() => alertText(driver), '', { timeout: 60000 });
  assert.match(savedText(home), /The first line stays\. Written on a full disk\./);
});

test('a read-only data folder: closing asks first, and "Try again" saves and closes once the folder can be written', async (t) => {
  const home = smallDataFolder(t, '4m');
  if (!home) return t.skip('tmpfs cannot be mounted here');
  writeLibrary(home);
  mount('-o', 'remount,ro', home.data);

  const app = await startAndType(t, home, ' Written in a read-only folder.');
  const { driver } = app;
  await expectEventually(() => alertText(driver), /yozib boʻlmaydi: u faqat oʻqish uchun/);
  await picture(app, 'save-failure-read-only');

  await driver.findElement(By.css('.window-close')).click();
  const prompt = await first(driver, By.css('[role=dialog][aria-label="Soʻnggi yozganlaringizsiz yopilsinmi?"]'));
  await picture(app, 'save-failure-close-prompt');
  // The host's own grace period for a page that never answers is 10 s: the window outlives it while asking.
  const asked = await driver.executeScript('return performance.now()');
  await waitFor(async () => (await driver.executeScript('return performance.now()')) - asked > 11000, { timeout: 30000 });
  assert.equal(app.exited(), false);
  assert.ok(app.windows().length > 0, 'the window is still open');
  // The question says why, in place of the alert, for as long as it is asked.
  assert.match(await prompt.getText(), /faqat oʻqish uchun/);

  // Still read-only: trying again keeps the window and the question.
  const tryAgain = () => clickWhenReady(driver, By.xpath("//*[@role='dialog']//button[text()='Qayta urinish']"));
  await tryAgain();
  await waitFor(() => driver.executeScript("return !document.querySelector('[role=dialog] button[disabled]')"));
  assert.ok(await prompt.isDisplayed());
  assert.equal(app.exited(), false);

  mount('-o', 'remount,rw', home.data);
  await tryAgain();
  await waitFor(() => app.exited(), { timeout: 20000 });
  assert.match(savedText(home), /The first line stays\. Written in a read-only folder\./);
});

test('closing on a read-only folder can save a copy of the draft elsewhere, as a .writer file, and then closes', async (t) => {
  const home = smallDataFolder(t, '4m');
  if (!home) return t.skip('tmpfs cannot be mounted here');
  writeLibrary(home);
  mount('-o', 'remount,ro', home.data);

  const app = await startAndType(t, home, ' Kept in a copy.');
  const { driver } = app;
  await expectEventually(() => alertText(driver), /faqat oʻqish uchun/);
  await driver.findElement(By.css('.window-close')).click();
  await clickWhenReady(driver, By.xpath("//*[@role='dialog']//button[text()='Nusxasini saqlash…']"));
  const dialog = await waitFor(() => dialogWindow(app.pid, 'Qoralama nusxasini saqlash'), { timeout: 20000 });
  typeIntoDialog(dialog, [{ key: 'ctrl+a' }, { type: 'rescued' }, { key: 'Return' }]);

  await waitFor(() => app.exited(), { timeout: 20000 });
  const copy = JSON.parse(readFileSync(join(home.documents, 'Lumora Writer', 'rescued.writer'), 'utf8'));
  assert.match(copy.document.content, /The first line stays\. Kept in a copy\./);
  assert.doesNotMatch(savedText(home), /Kept in a copy/);
});

test('"Close without saving" closes at once, and the file keeps what it had', async (t) => {
  const home = smallDataFolder(t, '4m');
  if (!home) return t.skip('tmpfs cannot be mounted here');
  writeLibrary(home);
  mount('-o', 'remount,ro', home.data);

  const app = await startAndType(t, home, ' Let go.');
  const { driver } = app;
  await expectEventually(() => alertText(driver), /faqat oʻqish uchun/);
  await driver.findElement(By.css('.window-close')).click();
  await clickWhenReady(driver, By.xpath("//*[@role='dialog']//button[text()='Saqlamasdan yopish']"));
  await waitFor(() => app.exited(), { timeout: 20000 });
  assert.match(savedText(home), /The first line stays\.<\/p>/);
});
