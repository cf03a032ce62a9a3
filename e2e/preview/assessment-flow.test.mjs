// Assessment in browser preview against the centre simulator: the dialog, the job, the report, corrections,
// a job that survives a reload, and failures.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { DEMO_TOKEN, manualClock, startSim } from '../../tools/centre-sim/harness.mjs';
import { freeUniversityDraft } from '../fixtures/drafts.mjs';
import { FREE_UNIVERSITY } from '../fixtures/essays.mjs';
import { previewSession, screenshot, seedStorage, settled, waitForMark } from './support/preview.mjs';
import { expectEventually } from '../../support/wait.mjs';

const ESSAY = FREE_UNIVERSITY;

const SHORT = 'Free education is good for everyone because it helps poor students and the country grow. '.repeat(3).trim();

const draft = (id, fields = {}) => freeUniversityDraft({ id, ...fields });

/**
 * A simulator with a short queue, a preview page whose storage holds the drafts, the centre and the preferences.
 * With `clock` (a manual clock) the centre's jobs stand still until the test moves it: a progress the test reads
 * cannot have ended before a busy machine got to it.
 */
async function setUp(t, { documents = [draft('d1')], theme = 'light', settings = {}, faults, clock } = {}) {
  const sim = await startSim({ now: clock, settings: { queueAhead: 1, queueStepMs: 700, runMs: 1800, ...settings } });
  t.after(() => sim.close());
  if (faults) await sim.setFaults(faults);
  const s = await previewSession(t);
  const page = await s.page();
  const library = { format: 'writer.library', version: 2, savedAt: new Date().toISOString(), documents, activity: {} };
  await seedStorage(page, s.url, {
    'writer.library.v2': JSON.stringify(library),
    'writer.prefs.v2': JSON.stringify({ lang: 'en', theme }),
    'writer.centre': JSON.stringify({ url: sim.origin, token: DEMO_TOKEN, centre_name: 'Demo Centre', student_name: 'Aziza' }),
  });
  await page.goto(`${s.url}?nosplash`);
  await waitForMark(page, 'writer:interactive');
  return { sim, s, page };
}

const logOf = async (sim, op) => (await sim.admin('GET', `log?op=${op}`)).json.requests;
const plainText = (html) => html.replace(/<\/p><p>/g, '\n\n').replace(/<[^>]+>/g, '');
const storedLibrary = (page) => page.evaluate(() => JSON.parse(localStorage.getItem('writer.library.v2') ?? 'null'));

async function openEditorAndDialog(page) {
  await page.getByRole('button', { name: 'Continue' }).click();
  await page.locator('.manuscript').click();
  await page.keyboard.press('Control+Enter');
  await page.getByRole('dialog', { name: 'Assess your writing' }).waitFor();
}

test('a draft is assessed from Ctrl Enter to the report, and corrections are applied from the report and the Feedback tab', async (t) => {
  const clock = manualClock(Date.now());
  const { sim, s, page } = await setUp(t, { clock });
  await openEditorAndDialog(page);
  const dialog = page.getByRole('dialog', { name: 'Assess your writing' });
  await dialog.getByText('137 words — this format asks for 250+; a short text loses marks').waitFor();
  assert.equal(await dialog.getByRole('button', { name: /Full assessment/ }).getAttribute('aria-pressed'), 'true');
  // The primary button has the focus: Enter sends.
  await page.keyboard.press('Enter');

  const progress = page.getByRole('dialog', { name: 'Reading your essay' });
  await progress.waitFor();
  await progress.getByRole('status').filter({ hasText: /queue|Reading|Checking/ }).waitFor();
  clock.release();

  await page.locator('.report').waitFor({ timeout: 30_000 });
  await expectEventually(() => page.getByRole('dialog').count(), 0);
  const [submit, ...more] = await logOf(sim, 'submit');
  assert.equal(more.length, 0);
  assert.equal(submit.outcome, 'new');
  assert.equal(submit.idempotency_key, submit.client_ref);

  await page.waitForFunction(() => JSON.parse(localStorage.getItem('writer.library.v2')).documents[0].assessments.length === 1);
  const stored = (await storedLibrary(page)).documents[0];
  assert.equal(stored.pending, null);
  const [assessment] = stored.assessments;
  assert.equal(assessment.text, ESSAY.join('\n\n'));
  assert.ok(assessment.result.issues.length > 2, 'the simulator finds the essay’s errors');

  // Every issue whose quotation is in the text is marked, and the section bar counts them.
  const issues = assessment.result.issues;
  await expectEventually(() => page.locator('.essay-mark').count(), issues.length);
  await page.getByRole('button', { name: `Your essay ${issues.length}` }).waitFor();
  await settled(page);
  await screenshot(page, 'assessment-report-band-light');

  // Apply the first correction to the stored draft.
  const first = issues[0];
  await page.locator('.essay-mark').first().click();
  await page.getByRole('button', { name: 'Apply to my draft' }).click();
  await page.getByRole('button', { name: 'Applied to your draft' }).waitFor();
  await page.locator('.toast').filter({ hasText: 'Correction applied' }).waitFor();
  await page.waitForFunction(() => JSON.parse(localStorage.getItem('writer.library.v2')).documents[0].assessments[0].applied);
  const corrected = (await storedLibrary(page)).documents[0];
  assert.deepEqual(corrected.assessments[0].applied, [0]);
  assert.equal(plainText(corrected.content), assessment.text.replace(first.quote, first.suggestion));
  await expectEventually(() => page.locator('.essay-mark').first().getAttribute('class'), /is-applied/);

  // Back in the editor the Feedback tab lists the rest; applying one replaces it in the live text.
  await page.getByRole('button', { name: 'Back to the draft' }).click();
  await page.getByRole('tab', { name: new RegExp(`Feedback ${issues.length}`) }).click();
  const items = page.locator('.fb-issue');
  await expectEventually(() => items.nth(0).getAttribute('class'), /is-applied/);
  const second = issues[1];
  await items.nth(1).getByRole('button', { name: 'Apply' }).click();
  await items.nth(1).getByRole('button', { name: 'Applied' }).waitFor();
  await expectEventually(() => page.locator('.manuscript').innerText(), (text) => assert.ok(text.includes(second.suggestion)));
  // Both corrections count as applied and the editor stores its text after its pause.
  await page.waitForFunction(() => {
    const doc = JSON.parse(localStorage.getItem('writer.library.v2')).documents[0];
    return doc.assessments[0].applied.length === 2;
  });
  await expectEventually(
    () => page.evaluate(() => (CSS.highlights ? [...CSS.highlights.keys()] : [])),
    (painted) => assert.ok(painted.some((name) => name.startsWith('lm-')), 'corrections are painted into the editor'),
  );
  await screenshot(page, 'assessment-feedback-tab-light');
  assert.deepEqual(s.errors, []);
});

test('a job in the queue survives a reload: polling resumes without a second submit, and the notice opens the report', async (t) => {
  const clock = manualClock(Date.now());
  const { sim, s, page } = await setUp(t, { settings: { queueAhead: 3, queueStepMs: 1500, runMs: 1500 }, clock });
  await openEditorAndDialog(page);
  await page.getByRole('dialog', { name: 'Assess your writing' }).getByRole('button', { name: 'Assess', exact: true }).click();
  const progress = page.getByRole('dialog', { name: 'Reading your essay' });
  await progress.locator('.assess-status').getByText(/Position \d in the queue/).waitFor();
  await screenshot(page, 'assessment-dialog-progress-light');
  await page.waitForFunction(() => JSON.parse(localStorage.getItem('writer.library.v2')).documents[0].pending?.id);

  await page.reload();
  await waitForMark(page, 'writer:interactive');
  clock.release();
  const ready = page.locator('.toast').filter({ hasText: 'Your assessment is ready' });
  await ready.waitFor({ timeout: 30_000 });
  await ready.getByRole('button', { name: 'Open' }).click();
  await page.locator('.report').waitFor();
  const log = await logOf(sim, 'submit');
  assert.equal(log.length, 1, 'one submit only');
  assert.equal(log[0].outcome, 'new');
  const statuses = await logOf(sim, 'status');
  assert.ok(statuses.length >= 2);
  assert.deepEqual(s.errors, []);
});

test('a failed job shows its message in the dialog and no notice, in the background too; Try again sends afresh', async (t) => {
  const clock = manualClock(Date.now());
  const { sim, s, page } = await setUp(t, { faults: 'failed:refused,times=2', clock });
  await openEditorAndDialog(page);
  const form = page.getByRole('dialog', { name: 'Assess your writing' });
  await form.getByRole('button', { name: 'Assess', exact: true }).click();
  const progress = page.getByRole('dialog', { name: 'Reading your essay' });
  await progress.locator('.assess-status').getByText(/Position \d in the queue/).waitFor();
  clock.advance(60_000);
  const banner = form.getByRole('alert');
  await banner.waitFor({ timeout: 30_000 });
  await expectEventually(
    () => banner.innerText(),
    'The assessment did not finish. This text could not be assessed. Check that it is your own essay in English and try again.',
  );
  await screenshot(page, 'assessment-dialog-failure-light');

  // Again, closing the progress: the failure waits in the dialog and raises no notice.
  await form.getByRole('button', { name: 'Try again' }).click();
  await progress.locator('.assess-status').getByText(/Position \d in the queue/).waitFor();
  await progress.getByRole('button', { name: 'Keep writing' }).click();
  await expectEventually(() => progress.count(), 0);
  clock.advance(60_000);
  await page.waitForFunction(async () => !JSON.parse(localStorage.getItem('writer.library.v2')).documents[0].pending);
  // A notice would be raised before the loop ends.
  await page.waitForFunction(() => !document.documentElement.hasAttribute('data-assessing'));
  assert.equal(await page.locator('.toast').count(), 0);
  await page.keyboard.press('Control+Enter');
  await form.getByRole('alert').waitFor();
  await form.getByRole('button', { name: 'Try again' }).waitFor();
  const refs = new Set((await logOf(sim, 'submit')).map((entry) => entry.client_ref));
  assert.equal(refs.size, 2, 'each attempt has its own reference');
  assert.deepEqual(s.errors, []);
});

test('a text below the least length cannot be sent, and the form, CEFR report and quick check look right in the dark theme', async (t) => {
  const cefr = draft('d1', { exam: 'cefr', task: 'essay', title: 'Cities', content: `<p>${SHORT}</p>`, timerMinutes: 30 });
  const { s, page } = await setUp(t, { documents: [cefr], theme: 'dark' });
  await openEditorAndDialog(page);
  const form = page.getByRole('dialog', { name: 'Assess your writing' });
  await form.getByText('Write at least 54 words before assessing.').waitFor();
  assert.equal(await form.getByRole('button', { name: 'Assess', exact: true }).isDisabled(), true);
  // Free writing needs 30 words and shows no target.
  await form.getByLabel('Test').selectOption('free');
  await form.getByText(/^\d+ words$/).waitFor();
  await expectEventually(() => form.getByRole('button', { name: 'Assess', exact: true }).isDisabled(), false);
  await form.getByLabel('Test').selectOption('cefr');
  await expectEventually(() => form.getByLabel('Format').inputValue(), 'informal_letter');
  await screenshot(page, 'assessment-dialog-form-dark');
  await form.getByRole('button', { name: 'Cancel' }).click();

  // A long enough CEFR essay.
  await page.locator('.manuscript').evaluate((el, text) => {
    el.focus();
    document.execCommand('selectAll');
    document.execCommand('insertText', false, text);
  }, ESSAY.join('\n\n'));
  await page.keyboard.press('Control+Enter');
  await form.getByRole('button', { name: 'Assess', exact: true }).click();
  await page.locator('.report').waitFor({ timeout: 30_000 });
  await page.locator('.dial-level.is-current').waitFor();
  await settled(page);
  await screenshot(page, 'assessment-report-cefr-dark');

  await page.getByRole('button', { name: 'Assess again' }).click();
  await form.getByRole('button', { name: /Quick check/ }).click();
  await form.getByRole('button', { name: 'Assess', exact: true }).click();
  await page.locator('.quick-note').waitFor({ timeout: 30_000 });
  await page.getByText('Quick check · Estimate').waitFor();
  await page.locator('.history-chart').waitFor();
  await expectEventually(() => page.locator('.history-row').count(), 2);
  await settled(page);
  await screenshot(page, 'assessment-report-quick-dark');
  await page.locator('.report-scroll').evaluate((el) => el.scrollTo({ top: el.scrollHeight, behavior: 'instant' }));
  await settled(page);
  await screenshot(page, 'assessment-report-history-dark');
  assert.deepEqual(s.errors, []);
});
