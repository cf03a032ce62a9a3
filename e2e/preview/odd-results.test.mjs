// Results as an odd centre sends them, through the report, the Feedback tab and the PDF report: every value the
// interface cannot use gets its fallback, nothing throws, and no text reads NaN, undefined or [object Object].
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { DEMO_TOKEN, manualClock, startSim } from '../../tools/centre-sim/harness.mjs';
import { freeUniversityDraft } from '../fixtures/drafts.mjs';
import { ARTIFACTS, previewSession, screenshot, seedStorage, waitForMark } from './support/preview.mjs';

const BROKEN = /NaN|undefined|\[object Object\]|Invalid Date/;
const SHORTENED = 'Part of this assessment was too large to keep and has been left out.';

// Each kind with what the report, the Feedback tab and the PDF must show of it.
const KINDS = [
  {
    kind: 'dates',
    report: async (report) => assert.equal(await report.locator('.report-bar-date').count(), 0, 'no date line in the bar'),
    feedback: async (feedback) => assert.equal(await feedback.locator('.fb-date').count(), 0, 'no date line in the tab'),
    pdf: (text) => assert.doesNotMatch(text, /Date:/),
  },
  {
    kind: 'numbers',
    report: (report) => report.locator('.hero-band-up-target', { hasText: 'To reach —' }).waitFor(),
    feedback: async (feedback) => assert.equal((await feedback.locator('.fb-score').innerText()).trim(), '—'),
    pdf: (text) => assert.match(text, /TO REACH —/),
  },
  {
    kind: 'html',
    report: async (report, page) => {
      await report.locator('.hero-headline', { hasText: '<b>Good</b> user' }).waitFor();
      assert.equal(await report.locator('.hero-summary script, .hero-summary img').count(), 0);
      assert.equal(await page.evaluate(() => window.__odd), undefined, 'sent markup never runs');
    },
    pdf: (text) => assert.match(text, /<b>Good<\/b> user/),
  },
  {
    kind: 'unknown',
    // An unknown mode counts as a full assessment, and unknown issue types as style.
    report: (report) => report.locator('.hero-eyebrow', { hasText: 'Full assessment' }).waitFor(),
    feedback: async (feedback) => {
      const tags = await feedback.locator('.issue-tag').allInnerTexts();
      assert.ok(tags.length > 0 && tags.every((tag) => tag === 'Style'), tags.join());
    },
  },
  {
    kind: 'quotes',
    report: (report) => report.getByText('a sentence that the student never wrote').first().waitFor(),
    feedback: (feedback) => feedback.getByText('a sentence that the student never wrote').waitFor(),
  },
  {
    kind: 'huge',
    report: async (report) => {
      await report.getByText(SHORTENED).waitFor();
      assert.equal(await report.locator('.next-steps li').count(), 200);
    },
  },
  {
    kind: 'nested',
    report: (report) => report.getByText(SHORTENED).waitFor(),
  },
];

for (const { kind, ...checks } of KINDS) {
  test(`odd results (${kind}) read through the report, the Feedback tab and the PDF`, async (t) => {
    // The centre's clock stands still until the progress has been read, so a busy machine cannot miss it.
    const clock = manualClock(Date.now());
    const sim = await startSim({ now: clock, settings: { queueAhead: 1, queueStepMs: 700, runMs: 1800, oddResults: kind } });
    t.after(() => sim.close());
    const s = await previewSession(t);
    const page = await s.page();
    const logged = [];
    page.on('console', (message) => message.type() === 'error' && logged.push(message.text()));
    const library = { format: 'writer.library', version: 2, savedAt: new Date().toISOString(), documents: [freeUniversityDraft()], activity: {} };
    await seedStorage(page, s.url, {
      'writer.library.v2': JSON.stringify(library),
      'writer.prefs.v2': JSON.stringify({ lang: 'en', theme: 'light' }),
      'writer.centre': JSON.stringify({ url: sim.origin, token: DEMO_TOKEN, centre_name: 'Demo Centre', student_name: 'Aziza' }),
    });
    await page.goto(`${s.url}?nosplash`);
    await waitForMark(page, 'writer:interactive');

    await page.getByRole('button', { name: 'Continue' }).click();
    await page.locator('.manuscript').click();
    await page.keyboard.press('Control+Enter');
    await page.getByRole('dialog', { name: 'Assess your writing' }).waitFor();
    await page.keyboard.press('Enter');
    // While the job runs, the progress names a place or a stage, never a broken value.
    const status = page.getByRole('dialog', { name: 'Reading your essay' }).getByRole('status');
    await status.filter({ hasText: /queue|Reading|Checking/ }).waitFor();
    assert.doesNotMatch(await status.innerText(), BROKEN);
    clock.release();

    const report = page.locator('.report');
    await report.locator('.hero-headline').waitFor({ timeout: 30_000 });
    // The parts below the first screen follow a frame apart, and the checks read them all.
    await page.locator('.report[data-drawn]').waitFor();
    assert.doesNotMatch(await report.innerText(), BROKEN);
    await checks.report?.(report, page);
    await screenshot(page, `odd-results-${kind}-report`);

    const [file] = await Promise.all([page.waitForEvent('download'), page.getByRole('button', { name: 'PDF report' }).click()]);
    const folder = join(ARTIFACTS, 'odd-results');
    mkdirSync(folder, { recursive: true });
    const path = join(folder, `${kind}.pdf`);
    await file.saveAs(path);
    execFileSync('qpdf', ['--check', path], { stdio: 'ignore' });
    const pdf = execFileSync('pdftotext', [path, '-'], { encoding: 'utf8' });
    assert.match(pdf, /Writing assessment/);
    assert.doesNotMatch(pdf, BROKEN);
    checks.pdf?.(pdf);

    await page.getByRole('button', { name: 'Back to the draft' }).click();
    await page.getByRole('tab', { name: /^Feedback/ }).click();
    const feedback = page.locator('.feedback-panel');
    await feedback.locator('.fb-score').waitFor();
    assert.doesNotMatch(await feedback.innerText(), BROKEN);
    await checks.feedback?.(feedback, page);
    await screenshot(page, `odd-results-${kind}-feedback`);

    assert.equal(await page.locator('.fault').count(), 0, 'no part stopped working');
    assert.deepEqual(s.errors, []);
    assert.deepEqual(logged.filter((text) => /stopped working|could not/.test(text)), []);
  });
}
