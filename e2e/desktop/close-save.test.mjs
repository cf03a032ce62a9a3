// The close button's final save: text typed a moment before closing is on
// disk once the program has gone, although no autosave had come yet.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { By, Key } from 'selenium-webdriver';
import { waitFor } from '../../support/wait.mjs';
import { first, makeHome, startApp } from '../../support/desktop.mjs';

test('closing right after typing keeps the typed words', async (t) => {
  const home = makeHome();
  mkdirSync(home.data, { recursive: true });
  const now = Date.now();
  writeFileSync(join(home.data, 'writer-library.json'), JSON.stringify({
    format: 'writer.library', version: 2, activity: {},
    documents: [{
      id: 'draft-close', title: 'Close save test', exam: 'free', task: 'free', prompt: '',
      content: '<p>The first line stays.</p>', notes: '', target: 0, timerMinutes: 0, timeSpent: 0,
      words: 4, createdAt: now, updatedAt: now, assessments: [], pending: null,
    }],
  }));
  const app = await startApp({ home });
  t.after(() => app.stop());
  const { driver } = app;
  await waitFor(() => app.windows().length > 0);
  await waitFor(() => driver.executeScript("return !document.getElementById('splash')"));

  // The draft's row among the recent drafts opens it in the editor.
  const row = await first(driver, By.xpath("//button[contains(@class, 'list-row')][.//*[text()='Close save test']]"));
  await row.click();
  const page = await first(driver, By.css('.manuscript'));
  await page.click();
  await page.sendKeys(Key.END, ' Typed just before closing.');
  await driver.findElement(By.css('.window-close')).click();

  await waitFor(() => app.exited(), { timeout: 15000 });
  const saved = readFileSync(join(home.data, 'writer-library.json'), 'utf8');
  assert.match(saved, /Typed just before closing\./);
  assert.match(saved, /The first line stays\./);
  assert.doesNotMatch(app.log(), /CRITICAL|WARNING|assertion|\*\* \(/);
});

// The program's log stays empty through normal closes: a request the page still had open must not be answered
// after its web view is gone (GTK logged that as a failed assertion in about half of them).
test('a normal close logs nothing, time after time', async (t) => {
  for (let round = 0; round < 4; round += 1) {
    const app = await startApp({ home: makeHome() });
    t.after(() => app.stop());
    const { driver } = app;
    await waitFor(() => app.windows().length > 0);
    // A script sent while the page is still loading can fail: that is "not yet".
    await waitFor(() => driver.executeScript("return !document.getElementById('splash')").catch(() => false));
    await driver.findElement(By.css('.window-close')).click();
    await waitFor(() => app.exited(), { timeout: 15000 });
    await app.stop();
    assert.doesNotMatch(app.log(), /CRITICAL|WARNING|assertion|\*\* \(/, `close ${round + 1} logged`);
  }
});
