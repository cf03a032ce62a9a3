// Assessment in the real program against the centre simulator, over the
// host's own centre_call: the road to the report, a correction applied, a job
// that survives a restart, and a failing job.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { By, Key } from 'selenium-webdriver';
import { manualClock, startSim } from '../../tools/centre-sim/harness.mjs';
import { freeUniversityDraft } from '../fixtures/drafts.mjs';
import { FREE_UNIVERSITY } from '../fixtures/essays.mjs';
import { dialogWindow, typeIntoDialog } from './support/dialogs.mjs';
import { settled } from './support/drafts.mjs';
import { expectEventually, waitFor } from '../../support/wait.mjs';
import { artifactsDir, chooseEnglish, clickWhenReady, first, makeHome, startWithCentre } from '../../support/desktop.mjs';

const ESSAY = FREE_UNIVERSITY;

function seededHome() {
  const home = makeHome();
  mkdirSync(home.data, { recursive: true });
  writeFileSync(join(home.data, 'writer-library.json'), JSON.stringify({
    format: 'writer.library', version: 2, activity: {},
    documents: [freeUniversityDraft()],
  }));
  return home;
}

const storedDraft = (home) =>
  JSON.parse(readFileSync(join(home.data, 'writer-library.json'), 'utf8')).documents[0];
const submits = async (sim) => (await sim.admin('GET', 'log?op=submit')).json.requests;



async function assessFromEditor(app) {
  const { driver } = app;
  await chooseEnglish(driver);
  await (await first(driver, By.xpath("//button[contains(@class, 'list-row')][.//*[text()='Free university']]"))).click();
  const page = await first(driver, By.css('.manuscript'));
  await page.click();
  await page.sendKeys(Key.chord(Key.CONTROL, Key.ENTER));
  await first(driver, By.css('[role=dialog]'));
  await driver.switchTo().activeElement().sendKeys(Key.ENTER);
}

test('Ctrl Enter leads through the progress to the report, and a correction reaches the draft on disk', async (t) => {
  // The centre's jobs stand still until the progress has been looked at, so a busy machine cannot miss it.
  const clock = manualClock(Date.now());
  const sim = await startSim({ now: clock, settings: { queueAhead: 1, queueStepMs: 700, runMs: 1800 } });
  t.after(() => sim.close());
  const home = seededHome();
  const app = await startWithCentre(t, sim, home);
  await assessFromEditor(app);
  await first(app.driver, By.xpath("//*[@role='dialog']//*[@role='status']"));
  await app.screenshot('desktop-assessment-progress');
  clock.release();
  await first(app.driver, By.css('.report'));
  await settled(app.driver);
  await app.screenshot('desktop-assessment-report');

  const [submit, ...more] = await submits(sim);
  assert.equal(more.length, 0);
  assert.equal(submit.outcome, 'new');
  const stored = await waitFor(() => { const d = storedDraft(home); return d.assessments.length === 1 && !d.pending ? d : null; });
  const issue = stored.assessments[0].result.issues[0];
  assert.ok(ESSAY.join('\n\n').includes(issue.quote));

  const mark = await first(app.driver, By.css('.essay-mark'));
  await app.driver.executeScript("arguments[0].scrollIntoView({ block: 'center' }); arguments[0].click();", mark);
  await clickWhenReady(app.driver, By.xpath("//button[normalize-space()='Apply to my draft']"));
  const plainText = (html) => html.replace(/<\/p><p>/g, '\n\n').replace(/<[^>]+>/g, '');
  const corrected = await waitFor(() => { const d = storedDraft(home); return d.assessments[0].applied?.length ? d : null; });
  assert.equal(plainText(corrected.content), ESSAY.join('\n\n').replace(issue.quote, issue.suggestion));

  // "PDF report" builds the PDF and saves it through the native save dialog.
  await (await first(app.driver, By.xpath("//button[normalize-space()='PDF report']"))).click();
  const dialog = await waitFor(() => dialogWindow(app.pid, 'Export a copy'), { timeout: 60000 });
  typeIntoDialog(dialog, [{ key: 'ctrl+a' }, { type: 'e2e-report' }, { key: 'Return' }]);
  const pdf = join(home.documents, 'Lumora Writer', 'e2e-report.pdf');
  const text = await waitFor(() => {
    try { return execFileSync('pdftotext', [pdf, '-'], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] }); } catch { return null; }
  }, { timeout: 30000 });
  assert.match(text, /Free university/);
  assert.match(text, /Page 1 of \d+/);
  assert.ok(text.includes(issue.suggestion), 'the report lists the corrections');
  execFileSync('pdftoppm', ['-png', '-r', '50', '-f', '1', '-l', '1', pdf, join(home.home, 'page')]);
  execFileSync('cp', [join(home.home, 'page-1.png'), join(artifactsDir, 'desktop-report-pdf-page1.png')]);
});

test('a job in the queue survives closing the program: it resumes without a second submit', async (t) => {
  // Held until the program has been closed, so the job is still in the queue when it goes.
  const clock = manualClock(Date.now());
  const sim = await startSim({ now: clock, settings: { queueAhead: 3, queueStepMs: 1500, runMs: 1500 } });
  t.after(() => sim.close());
  const home = seededHome();
  const first_run = await startWithCentre(t, sim, home);
  await assessFromEditor(first_run);
  await waitFor(() => storedDraft(home).pending?.id, { timeout: 20000 });
  await first_run.stop();
  assert.ok(storedDraft(home).pending?.id, 'the job was still waiting when the program closed');

  await startWithCentre(t, sim, home);
  clock.release();
  const done = await waitFor(() => { const d = storedDraft(home); return d.assessments.length === 1 && !d.pending ? d : null; },
    { timeout: 40000 });
  assert.ok(done.assessments[0].result);
  assert.equal((await submits(sim)).length, 1, 'one submit only');
});

test('a failing job shows its own message in the dialog and raises no notice', async (t) => {
  const sim = await startSim({ settings: { queueAhead: 0, queueStepMs: 300, runMs: 600 } });
  t.after(() => sim.close());
  await sim.setFaults('failed:refused,times=2');
  const app = await startWithCentre(t, sim, seededHome());
  await assessFromEditor(app);
  // The alert is there before its words are: wait for them.
  const alert = By.xpath("//*[@role='dialog']//*[@role='alert']");
  await expectEventually(
    async () => (await first(app.driver, alert)).getText(),
    'The assessment did not finish. This text could not be assessed. Check that it is your own essay in English and try again.',
  );
  await app.screenshot('desktop-assessment-failure');
  assert.equal((await app.driver.findElements(By.css('.toast'))).length, 0);
});
