// The road of one essay in the real program, against the centre simulator:
// a new timed session from the wizard, writing into its structure, autosave on
// disk, Ctrl Enter, the assessment, the report, a correction, the PDF report
// through the native save dialog, and a restart that finds it all again.
// Every step leaves a screenshot in build/e2e-artifacts/road-*.png.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { By, Key } from 'selenium-webdriver';
import { manualClock, startSim } from '../../tools/centre-sim/harness.mjs';
import { ROAD_SECTIONS } from '../fixtures/essays.mjs';
import { dialogWindow, typeIntoDialog } from './support/dialogs.mjs';
import { settled } from './support/drafts.mjs';
import { expectEventually, waitFor } from '../../support/wait.mjs';
import { chooseEnglish, clickWhenReady, first, makeHome, startWithCentre } from '../../support/desktop.mjs';

const SECTIONS = ROAD_SECTIONS;

const libraryOf = (home) => {
  try { return JSON.parse(readFileSync(join(home.data, 'writer-library.json'), 'utf8')); } catch { return null; }
};
const onlyDraft = (home) => libraryOf(home)?.documents?.[0] ?? null;
const plainText = (html) => html.replace(/<\/p><p[^>]*>/g, '\n\n').replace(/<[^>]+>/g, '').replace(/&nbsp;/g, ' ');


const button = (driver, text) => first(driver, By.xpath(`//button[normalize-space()='${text}']`));

// Puts the caret at the end of the section labelled `label`, as a click would.
async function caretInSection(driver, label) {
  // Answers after a frame, once the selection change has reached the editor.
  await driver.executeAsyncScript(
    `const [label, done] = arguments;
     const block = document.querySelector('.manuscript p[data-label="' + label + '"]');
     block.closest('.manuscript').focus();
     const range = document.createRange();
     range.selectNodeContents(block);
     range.collapse(false);
     getSelection().removeAllRanges();
     getSelection().addRange(range);
     requestAnimationFrame(() => setTimeout(done, 0));`,
    label);
}

test('the road of one essay: wizard, timed writing, autosave, assessment, report, correction, PDF, restart', async (t) => {
  // The centre's jobs stand still until the progress has been looked at, so a busy machine cannot miss it.
  const clock = manualClock(Date.now());
  const sim = await startSim({ now: clock, settings: { queueAhead: 1, queueStepMs: 700, runMs: 1800 } });
  t.after(() => sim.close());
  const home = makeHome('lumora-road-');
  let app = await startWithCentre(t, sim, home);
  const { driver } = app;
  await chooseEnglish(driver);
  await first(driver, By.xpath("//*[contains(normalize-space(), 'Demo Centre')]"));
  await app.screenshot('road-01-home');

  // 1. A new session: IELTS Academic, Task 2, the opinion structure, 40 minutes.
  await (await button(driver, 'New session')).click();
  await first(driver, By.xpath("//*[@role='dialog']//h2[normalize-space()='What are you preparing for?']"));
  await (await button(driver, 'Next')).click();
  await first(driver, By.xpath("//*[@role='dialog']//h2[normalize-space()='Choose the format.']"));
  await (await button(driver, 'Next')).click();
  await first(driver, By.xpath("//*[@role='dialog']//h2[normalize-space()='Your question and your pace.']"));
  await app.screenshot('road-02-wizard');
  await (await button(driver, 'Start writing')).click();
  await first(driver, By.css('.manuscript p[data-label="Intro"]'));
  await expectEventually(async () => (await first(driver, By.css('.timer-pill-text'))).getText(), '40:00');
  const timer = await first(driver, By.css('.timer-pill-text'));

  // 2. Timed writing into the structure: the first keystroke starts the clock.
  for (const [label, text] of SECTIONS) {
    await caretInSection(driver, label);
    await driver.actions().sendKeys(text).perform();
  }
  await waitFor(async () => /^3\d:\d\d$/.test(await timer.getText()), { timeout: 15000 });
  await app.screenshot('road-03-writing');

  // 3. The autosave reaches the library file on disk, section by section.
  const saved = await waitFor(() => {
    const doc = onlyDraft(home);
    return doc && SECTIONS.every(([, text]) => doc.content.includes(text)) ? doc : null;
  }, { timeout: 20000 });
  assert.deepEqual([saved.exam, saved.task, saved.timerMinutes, saved.templateId], ['ielts_academic', 'task2', 40, 't2-opinion']);
  assert.deepEqual([...saved.content.matchAll(/data-label="([^"]*)"/g)].map((m) => m[1]), SECTIONS.map(([label]) => label));
  const essay = SECTIONS.map(([, text]) => text).join('\n\n');

  // 4. Ctrl Enter, the assess dialog, the progress, the report.
  await driver.actions().keyDown(Key.CONTROL).sendKeys(Key.ENTER).keyUp(Key.CONTROL).perform();
  await first(driver, By.css('[role=dialog] .assess-foot'));
  await app.screenshot('road-04-assess-dialog');
  await driver.switchTo().activeElement().sendKeys(Key.ENTER);
  await first(driver, By.xpath("//*[@role='dialog']//*[@role='status']"));
  await app.screenshot('road-05-progress');
  clock.release();
  await first(driver, By.css('.report'), 60000);
  await settled(driver);
  await app.screenshot('road-06-report');
  const submits = (await sim.admin('GET', 'log?op=submit')).json.requests;
  assert.equal(submits.length, 1, 'one submit');
  const assessed = await waitFor(() => { const d = onlyDraft(home); return d?.assessments?.length === 1 && !d.pending ? d : null; });
  const issues = assessed.assessments[0].result.issues;
  assert.ok(issues.length > 2, 'the simulator finds the essay’s errors');

  // 5. A correction from the report reaches the draft on disk.
  const mark = await first(driver, By.css('.essay-mark'));
  await driver.executeScript("arguments[0].scrollIntoView({ block: 'center' }); arguments[0].click();", mark);
  await clickWhenReady(driver, By.xpath("//button[normalize-space()='Apply to my draft']"));
  const corrected = await waitFor(() => { const d = onlyDraft(home); return d.assessments[0].applied?.length ? d : null; });
  const applied = issues[corrected.assessments[0].applied[0]];
  const correctedText = essay.replace(applied.quote, applied.suggestion);
  assert.equal(plainText(corrected.content), correctedText);
  await app.screenshot('road-07-correction');

  // 6. "PDF report" through the native save dialog; the file read back.
  await (await button(driver, 'PDF report')).click();
  const dialog = await waitFor(() => dialogWindow(app.pid, 'Export a copy'), { timeout: 60000 });
  await app.screenshot('road-08-save-dialog');
  typeIntoDialog(dialog, [{ key: 'ctrl+a' }, { type: 'road-report' }, { key: 'Return' }]);
  const pdf = join(home.documents, 'Lumora Writer', 'road-report.pdf');
  const pdfText = await waitFor(() => {
    try { return execFileSync('pdftotext', [pdf, '-'], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] }); } catch { return null; }
  }, { timeout: 30000 });
  assert.match(pdfText, /Page 1 of \d+/);
  assert.ok(pdfText.includes(applied.suggestion), 'the report lists the corrections');
  execFileSync('qpdf', ['--check', pdf], { stdio: 'ignore' });

  // 7. Closed the way a student closes it, started again: all of it is there.
  await driver.executeScript('window.lumoraHost.window.close()').catch(() => {});
  await waitFor(() => app.exited(), { timeout: 15000 });
  await app.stop();
  app = await startWithCentre(t, sim, home);
  const again = app.driver;
  await chooseEnglish(again);
  // The recent draft, with its score beside it (the structure of that name is listed too).
  const row = await first(again, By.xpath("//button[contains(@class, 'list-row')][.//*[text()='Opinion (agree or disagree)']][.//*[contains(@class, 'badge')]]"));
  await app.screenshot('road-09-home-after-restart');
  await row.click();
  const page = await first(again, By.css('.manuscript p[data-label="Close"]'));
  assert.equal(plainText(await again.executeScript("return document.querySelector('.manuscript').innerHTML")), correctedText);
  assert.ok(await page.isDisplayed());
  await app.screenshot('road-10-draft-after-restart');
  await (await first(again, By.id('panel-tab-feedback'))).click();
  await (await button(again, 'Open the full report')).click();
  await first(again, By.css('.report'));
  await settled(again);
  await app.screenshot('road-11-report-after-restart');
  assert.equal((await sim.admin('GET', 'log?op=submit')).json.requests.length, 1, 'nothing was sent again');
});
