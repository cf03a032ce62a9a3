// A picture of the student's own attached to a question in the real program: a large one is drawn anew at most
// 1600 px and 600 KB and the student is told; a file that is no picture is refused; the description is kept.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { By } from 'selenium-webdriver';
import { expectEventually, first, waitFor } from './support/app.mjs';
import { launchWith } from './support/drafts.mjs';

const stored = (home) => {
  try { return JSON.parse(readFileSync(join(home.data, 'writer-library.json'), 'utf8')).documents[0]; } catch { return null; }
};
const bytes = (url) => Buffer.from(url.slice(url.indexOf(',') + 1), 'base64').length;
const toast = (driver) => driver.executeScript("return [...document.querySelectorAll('.toast')].map((t) => t.textContent).join(' | ')");

test('a large picture is made smaller and kept with its description; a file that is no picture is refused', async (t) => {
  const now = Date.now();
  const app = await launchWith([{
    id: 'draft-own', title: 'My chart', exam: 'ielts_academic', task: 'task1', prompt: 'Describe the chart our teacher gave us.',
    content: '<p>The chart shows</p>', notes: '', target: 150, timerMinutes: 20, timeSpent: 0, words: 3,
    createdAt: now, updatedAt: now, assessments: [], pending: null,
  }]);
  t.after(() => app.stop());
  const { driver, home } = app;
  const big = join(home.home, 'photo of the chart.png');
  execFileSync('convert', ['-size', '2400x1800', 'plasma:', '-seed', '7', big]);
  assert.ok(readFileSync(big).length > 600 * 1024, 'the picture starts over 600 KB');
  const fake = join(home.home, 'notes.png');
  writeFileSync(fake, 'not a picture at all');

  await driver.executeScript("document.querySelector('.continue-card .button-primary').click()");
  await first(driver, By.css('.question-card .own-figure.is-empty'));
  await (await first(driver, By.css('.own-figure input[type=file]'))).sendKeys(fake);
  await expectEventually(async () => (await toast(driver)).includes('That file isn’t a PNG or JPEG picture.'), true);
  assert.equal(stored(home).ownFigure, undefined);

  await (await first(driver, By.css('.own-figure input[type=file]'))).sendKeys(big);
  await first(driver, By.css('.own-figure img.own-picture'));
  await expectEventually(async () => (await toast(driver)).includes('The picture was made smaller to fit'), true);
  const kept = await waitFor(() => stored(home)?.ownFigure ?? null, { timeout: 20000 });
  assert.deepEqual([kept.width, kept.height], [1600, 1200]);
  assert.match(kept.image, /^data:image\/(png|jpeg);base64,/);
  assert.ok(bytes(kept.image) <= 600 * 1024, `${bytes(kept.image)} bytes`);

  const describe = await first(driver, By.css('.own-figure textarea'));
  await describe.sendKeys('A bar chart of test scores in three classes.');
  await waitFor(() => stored(home)?.ownFigure?.description === 'A bar chart of test scores in three classes.', { timeout: 20000 });
  assert.equal(await driver.executeScript("return document.querySelector('.own-figure img').alt"), 'A bar chart of test scores in three classes.');
  await app.screenshot('own-figure');
});
