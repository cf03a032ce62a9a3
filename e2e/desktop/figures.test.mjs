// An Academic Task 1 session shows its figure where the question is, opens it full size from the keyboard,
// and carries it to the report and into the report PDF.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { join } from 'node:path';
import { By, Key } from 'selenium-webdriver';
import { manualClock, startSim } from '../../tools/centre-sim/harness.mjs';
import { chooseEnglish, clickWhenReady, first, makeHome, startWithCentre } from '../../support/desktop.mjs';
import { expectEventually, waitFor } from '../../support/wait.mjs';
import { dialogWindow, typeIntoDialog } from './support/dialogs.mjs';
import { settled } from './support/drafts.mjs';

const TITLE = 'Households with internet access in three countries, 2000–2020';
const REPORT =
  'The bar chart compares the share of households with internet access in Uzbekistan, Kazakhstan and Turkey in 2000, 2010 and 2020. ' +
  'Overall, access rose sharply in all three countries, and Turkey had the highest figures throughout. ' +
  'In 2000 very few homes were connected, from 2% in Uzbekistan to 7% in Turkey. By 2020 the figures had reached 76%, 86% and 90%.';

const button = (driver, text) => first(driver, By.xpath(`//button[normalize-space()=${JSON.stringify(text)}]`));

/** What the open figure dialog shows: its zoom, the drawn title and whether the data table is in view. */
const dialogState = (driver) =>
  driver.executeScript(
    `const stage = document.querySelector('[role=dialog] .figure-stage');
     return stage && {
       zoom: stage.dataset.zoom,
       title: stage.querySelector('svg title')?.textContent ?? null,
       width: Math.round(stage.querySelector('.figure-picture').getBoundingClientRect().width),
     };`,
  );

test('an Academic Task 1 session shows its figure, opens it full size and prints it in the report PDF', async (t) => {
  const clock = manualClock(Date.now());
  const sim = await startSim({ now: clock, settings: { queueAhead: 0, queueStepMs: 300, runMs: 600 } });
  t.after(() => sim.close());
  const home = makeHome('lumora-figures-');
  const app = await startWithCentre(t, sim, home);
  const { driver } = app;
  await chooseEnglish(driver);

  await (await button(driver, 'New session')).click();
  await first(driver, By.xpath("//*[@role='dialog']//h2[normalize-space()='What are you preparing for?']"));
  await (await button(driver, 'Next')).click();
  await first(driver, By.xpath("//*[@role='dialog']//h2[normalize-space()='Choose the format.']"));
  await clickWhenReady(driver, By.xpath("//*[@role='dialog']//button[@aria-pressed][contains(normalize-space(), 'Task 1 · Visual report')]"));
  await first(driver, By.xpath("//*[@role='dialog']//h2[normalize-space()='Your question and your pace.']"));
  await (await button(driver, 'Start writing')).click();

  // The question card shows the figure small, drawn from its data, with its data as a table for screen readers.
  const thumb = await first(driver, By.css('.question-card .figure-open svg'));
  assert.ok(await thumb.isDisplayed());
  assert.equal(await driver.executeScript("return document.querySelector('.question-card .figure-open svg title').textContent"), TITLE);
  assert.equal(
    await driver.executeScript("return document.querySelector('.question-card table.figure-data caption').textContent"),
    `${TITLE} (%)`,
  );
  await app.screenshot('figures-01-question-card');

  // Reached and opened from the keyboard; + zooms to 300 % and no further; Escape gives the focus back.
  await driver.executeScript("document.querySelector('.question-card .figure-open').focus()");
  await driver.actions().sendKeys(Key.ENTER).perform();
  await first(driver, By.css('[role=dialog].figure-dialog .figure-stage svg'));
  const base = (await dialogState(driver)).width;
  await expectEventually(async () => (await dialogState(driver)).zoom, '1');
  await driver.executeScript("document.querySelector('[role=dialog] .figure-stage').focus()");
  for (let i = 0; i < 6; i++) await driver.actions().sendKeys('+').perform();
  await expectEventually(async () => (await dialogState(driver)).zoom, '3');
  const zoomed = await dialogState(driver);
  assert.equal(zoomed.title, TITLE);
  assert.ok(Math.abs(zoomed.width / base - 3) < 0.03, `${zoomed.width} is three times ${base}`);
  await app.screenshot('figures-02-full-size');
  await driver.actions().sendKeys(Key.ESCAPE).perform();
  await waitFor(async () => !(await driver.executeScript("return !!document.querySelector('.figure-dialog')")));
  await expectEventually(() => driver.executeScript("return document.activeElement?.classList.contains('figure-open') ?? false"), true);

  // Written, assessed: the report shows the figure too.
  await driver.executeAsyncScript(
    `const done = arguments[0];
     const block = document.querySelector('.manuscript p[data-label]');
     block.closest('.manuscript').focus();
     const range = document.createRange();
     range.selectNodeContents(block);
     range.collapse(false);
     getSelection().removeAllRanges();
     getSelection().addRange(range);
     requestAnimationFrame(() => setTimeout(done, 0));`,
  );
  await driver.actions().sendKeys(REPORT).perform();
  await driver.actions().keyDown(Key.CONTROL).sendKeys(Key.ENTER).keyUp(Key.CONTROL).perform();
  await first(driver, By.css('[role=dialog] .assess-foot'));
  await driver.switchTo().activeElement().sendKeys(Key.ENTER);
  clock.release();
  await first(driver, By.css('.report'), 60000);
  await settled(driver);
  const reportFigure = await first(driver, By.css('.report .figure-open svg'));
  await driver.executeScript("arguments[0].scrollIntoView({ block: 'center' })", reportFigure);
  await app.screenshot('figures-03-report');

  // The report PDF draws it as text and vectors: its title, legend and axis are there to read.
  await (await button(driver, 'PDF report')).click();
  const dialog = await waitFor(() => dialogWindow(app.pid, 'Export a copy'), { timeout: 60000 });
  typeIntoDialog(dialog, [{ key: 'ctrl+a' }, { type: 'figure-report' }, { key: 'Return' }]);
  const pdf = join(home.documents, 'Lumora Writer', 'figure-report.pdf');
  const pdfText = await waitFor(() => {
    try { return execFileSync('pdftotext', [pdf, '-'], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] }); } catch { return null; }
  }, { timeout: 30000 });
  const flat = pdfText.replace(/\s+/g, ' ');
  assert.ok(flat.includes(TITLE), 'the figure title is in the PDF');
  for (const word of ['Uzbekistan', 'Kazakhstan', 'Turkey', 'Households with internet access (%)', 'Year']) assert.ok(flat.includes(word), word);
  execFileSync('qpdf', ['--check', pdf], { stdio: 'ignore' });
  execFileSync('pdftoppm', ['-r', '60', '-png', pdf, join('build/e2e-artifacts', 'figures-04-report-pdf')]);
});
