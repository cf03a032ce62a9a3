// The road of one essay in browser preview (Chromium) against the centre simulator: the wizard, timed writing
// into the structure, the autosave in storage, Ctrl Enter, the report, a correction, the PDF report, and a reload
// that finds it all again. Screenshots of every step go to build/e2e-artifacts/preview-road-*.png.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { DEMO_TOKEN, manualClock, startSim } from '../../tools/centre-sim/harness.mjs';
import { ROAD_SECTIONS } from '../fixtures/essays.mjs';
import { caretInBlock } from './support/editor.mjs';
import { ARTIFACTS, previewSession, screenshot, seedStorage, settled, waitForMark } from './support/preview.mjs';
import { storedLibrary } from './support/shell.mjs';

const SECTIONS = ROAD_SECTIONS.map(([, text]) => text);
const ESSAY = SECTIONS.join('\n\n');
const plainText = (html) => html.replace(/<\/p><p[^>]*>/g, '\n\n').replace(/<[^>]+>/g, '');
const onlyDraft = async (page) => (await storedLibrary(page))?.documents?.[0] ?? null;

test('the road of one essay in Chromium: wizard, timed writing, autosave, assessment, report, correction, PDF, reload', async (t) => {
  // The centre's jobs stand still until the progress has been looked at, so a busy machine cannot miss it.
  const clock = manualClock(Date.now());
  const sim = await startSim({ now: clock, settings: { queueAhead: 1, queueStepMs: 700, runMs: 1800 } });
  t.after(() => sim.close());
  const s = await previewSession(t);
  const page = await s.page();
  await seedStorage(page, s.url, {
    'writer.prefs.v2': JSON.stringify({ lang: 'en', theme: 'light' }),
    'writer.centre': JSON.stringify({ url: sim.origin, token: DEMO_TOKEN, centre_name: 'Demo Centre', student_name: 'Aziza' }),
  });
  await page.goto(`${s.url}?nosplash`);
  await waitForMark(page, 'writer:interactive');
  await screenshot(page, 'preview-road-01-home');

  // The wizard's default road: IELTS Academic, Task 2, the opinion structure, 40 minutes.
  await page.getByRole('button', { name: 'New session' }).first().click();
  const wizard = page.getByRole('dialog', { name: 'New writing session' });
  await wizard.getByRole('button', { name: 'Next' }).click();
  await wizard.getByRole('button', { name: 'Next' }).click();
  await wizard.getByRole('heading', { name: 'Your question and your pace.' }).waitFor();
  await screenshot(page, 'preview-road-02-wizard');
  await wizard.getByRole('button', { name: 'Start writing' }).click();
  await page.locator('.manuscript p[data-label="Close"]').waitFor();
  const timer = page.locator('.timer-pill-text');
  assert.equal(await timer.textContent(), '40:00');

  // Writing into each section; the first keystroke starts the clock.
  for (const [index, text] of SECTIONS.entries()) {
    await caretInBlock(page, index);
    await page.keyboard.type(text);
  }
  await page.waitForFunction(() => /^3\d:\d\d$/.test(document.querySelector('.timer-pill-text')?.textContent ?? ''));
  await screenshot(page, 'preview-road-03-writing');
  await page.waitForFunction(
    (texts) => texts.every((text) => (localStorage.getItem('writer.library.v2') ?? '').includes(text)),
    SECTIONS,
  );
  const saved = await onlyDraft(page);
  assert.deepEqual([saved.exam, saved.task, saved.timerMinutes, saved.templateId], ['ielts_academic', 'task2', 40, 't2-opinion']);
  assert.equal(plainText(saved.content), ESSAY);

  // Ctrl Enter, the dialog, the progress, the report.
  await page.keyboard.press('Control+Enter');
  const assess = page.getByRole('dialog', { name: 'Assess your writing' });
  await assess.waitFor();
  await screenshot(page, 'preview-road-04-assess-dialog');
  await page.keyboard.press('Enter');
  await page.getByRole('dialog', { name: 'Reading your essay' }).getByRole('status').first().waitFor();
  await screenshot(page, 'preview-road-05-progress');
  clock.release();
  await page.locator('.report').waitFor({ timeout: 60000 });
  await settled(page);
  await screenshot(page, 'preview-road-06-report');
  assert.equal((await sim.admin('GET', 'log?op=submit')).json.requests.length, 1);

  // A correction from the report reaches the stored draft.
  await page.locator('.essay-mark').first().click();
  await page.getByRole('button', { name: 'Apply to my draft' }).click();
  await page.waitForFunction(() => JSON.parse(localStorage.getItem('writer.library.v2')).documents[0].assessments[0].applied?.length > 0);
  const corrected = await onlyDraft(page);
  const [assessment] = corrected.assessments;
  const issue = assessment.result.issues[assessment.applied[0]];
  const correctedText = ESSAY.replace(issue.quote, issue.suggestion);
  assert.equal(plainText(corrected.content), correctedText);
  await screenshot(page, 'preview-road-07-correction');

  // "PDF report" downloads the report; poppler reads it back.
  const [file] = await Promise.all([page.waitForEvent('download'), page.getByRole('button', { name: 'PDF report' }).click()]);
  const folder = join(ARTIFACTS, 'preview-road');
  mkdirSync(folder, { recursive: true });
  const pdf = join(folder, file.suggestedFilename());
  await file.saveAs(pdf);
  const pdfText = execFileSync('pdftotext', [pdf, '-'], { encoding: 'utf8' });
  assert.match(pdfText, /Page 1 of \d+/);
  assert.ok(pdfText.includes(issue.suggestion), 'the report lists the corrections');
  execFileSync('qpdf', ['--check', pdf], { stdio: 'ignore' });

  // A reload stands in for a restart: the draft, its score and its report are all there.
  await page.goto(`${s.url}?nosplash`);
  await waitForMark(page, 'writer:interactive');
  const row = page.locator('.list-row', { hasText: 'Opinion (agree or disagree)' }).filter({ has: page.locator('.badge') });
  await row.waitFor();
  await screenshot(page, 'preview-road-08-home-after-reload');
  await row.click();
  await page.locator('.manuscript p[data-label="Close"]').waitFor();
  assert.equal(plainText(await page.locator('.manuscript').innerHTML()), correctedText);
  await page.locator('#panel-tab-feedback').click();
  await page.getByRole('button', { name: 'Open the full report' }).click();
  await page.locator('.report').waitFor();
  await settled(page);
  await screenshot(page, 'preview-road-09-report-after-reload');
  assert.equal((await sim.admin('GET', 'log?op=submit')).json.requests.length, 1, 'nothing was sent again');
  assert.deepEqual(s.errors, []);
});
