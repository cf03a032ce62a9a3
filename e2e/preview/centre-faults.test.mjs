// Every fault the centre simulator can play, through the real assess dialog in browser preview: each ends in
// its own message or in a retry that reaches the report, the draft's text stays as it was, and one job never
// runs twice. The page's clock is faked so that back-off sleeps and the 40 s time-out pass at once.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { DEMO_TOKEN, startSim } from '../../tools/centre-sim/harness.mjs';
import { asContent, freeUniversityDraft } from '../fixtures/drafts.mjs';
import { FREE_UNIVERSITY } from '../fixtures/essays.mjs';
import { previewSession, seedStorage } from './support/preview.mjs';
import { expectEventually, waitFor } from '../../support/wait.mjs';

const ESSAY = FREE_UNIVERSITY.slice(0, 3);
const CONTENT = asContent(ESSAY);
const WORDS = ESSAY.join(' ').split(/\s+/).length;

const two = (n) => String(n).padStart(2, '0');
function nextUtcMidnightLocal() {
  const now = new Date();
  const at = new Date(Date.UTC(now.getUTCFullYear(), now.getUTCMonth(), now.getUTCDate() + 1));
  return `${two(at.getHours())}:${two(at.getMinutes())}`;
}

const MSG = {
  access_refused: 'Your centre did not accept this connection. Ask your teacher to check your access.',
  not_a_centre: 'No Lumora centre answered at that address. Please check the centre address with your teacher.',
  rate_limited: 'Too many attempts. Wait a minute and try again.',
  server_error: 'Your centre’s server had a problem. Try again in a few minutes.',
  unknown: 'Something went wrong. Try again.',
  ai_unavailable: 'AI assessment is resting for a moment at your centre. Try again in a few minutes.',
  assessment_failed: 'The assessment didn’t finish. Your draft is safe — try again in a minute.',
  feature_disabled: 'Your centre has switched AI assessment off for now. Your teacher can turn it back on.',
  ai_budget_exhausted: 'Your centre has used this month’s AI assessments. Please tell your teacher.',
  invalid_output: 'The assessment came back incomplete. Nothing was counted — try again.',
  not_found: 'This assessment is no longer on your centre’s server. Assess the draft again.',
  client_ref_conflict: 'This assessment was already sent with different text. Press Assess again to send it fresh.',
  limit: 'You have used today’s assessments. New ones are available tomorrow.',
};

// `submits`: how many submit requests the row makes (all with the row's one client_ref).
// `waits`: the dialog says it is waiting for the connection while a transient error is retried.
const ROWS = [
  { fault: 'delay:800,on=submit', report: true, submits: 1 },
  { fault: 'delay:600,on=status,times=2', report: true, submits: 1 },
  { fault: 'hang,on=submit,times=1', report: true, submits: 2, waits: true },
  { fault: 'hang,on=status,times=1', report: true, submits: 1, waits: true },
  { fault: 'reset,on=submit,times=2', report: true, submits: 3, waits: true },
  // Chromium itself resends a GET whose kept-alive connection was closed, so the app may never see this one.
  { fault: 'reset,on=status,times=1', report: true, submits: 1 },
  { fault: 'unauthorized,on=submit', message: MSG.access_refused, submits: 1 },
  { fault: 'unauthorized,on=status', message: MSG.access_refused, submits: 1 },
  { fault: 'html-404,on=submit', message: MSG.not_a_centre, submits: 1 },
  { fault: 'html-404,on=status', message: MSG.not_a_centre, submits: 1 },
  { fault: 'rate-limited:5,on=submit,times=2', report: true, submits: 3, waits: true },
  { fault: 'rate-limited,on=submit', message: MSG.rate_limited, submits: 41, waits: true },
  { fault: 'server-error:500,on=submit,times=1', report: true, submits: 2, waits: true },
  { fault: 'server-error:502,on=status,times=2', report: true, submits: 1, waits: true },
  { fault: 'server-error:503,body=empty,on=status,times=1', report: true, submits: 1, waits: true },
  { fault: 'error-code:ai_unavailable,on=submit', message: MSG.ai_unavailable, submits: 1 },
  { fault: 'error-code:feature_disabled,on=submit', message: MSG.feature_disabled, submits: 1 },
  { fault: 'error-code:ai_budget_exhausted,on=submit', message: MSG.ai_budget_exhausted, submits: 1 },
  { fault: 'error-code:invalid_output,status=200,on=submit', message: MSG.invalid_output, submits: 1 },
  { fault: 'error-code:client_ref_conflict,on=submit', message: MSG.client_ref_conflict, submits: 1 },
  { fault: 'error-code:not_found,on=status', message: MSG.not_found, submits: 1 },
  { fault: 'error-code:made_up_code,status=422,on=submit', message: MSG.unknown, submits: 1 },
  { fault: 'failed:ai_unavailable', message: MSG.ai_unavailable, submits: 1 },
  { fault: 'failed', message: MSG.assessment_failed, submits: 1 },
  { fault: 'not-json,on=submit', message: MSG.unknown, submits: 1 },
  { fault: 'not-json:text,on=status', message: MSG.unknown, submits: 1 },
  { fault: 'not-json:html,status=502,on=status,times=1', report: true, submits: 1, waits: true },
  { fault: 'empty-body,on=submit', message: MSG.unknown, submits: 1 },
  { fault: 'empty-body:504,on=submit,times=1', report: true, submits: 2, waits: true },
  { fault: 'success-false,on=status', message: MSG.unknown, submits: 1 },
  { fault: 'text-too-short:300', message: `The text has ${WORDS} words; your centre needs at least 300.`, submits: 1 },
  { fault: 'limit-reached:5', message: `You have used all 5 of today’s assessments of this kind. New ones from ${nextUtcMidnightLocal()}.`, submits: 1 },
  { fault: 'limit-reached:5,resets_at=after lunch', message: MSG.limit, submits: 1 },
  { fault: 'no-id,times=1', report: true, submits: 2 },
  { fault: 'broken-result', message: MSG.server_error, submits: 1 },
  // Other charsets are the desktop host's to decode (e2e/desktop/centre-faults.test.mjs); the browser reads UTF-8.
  { fault: 'charset:utf-8,bom=1', report: true, submits: 1 },
];

// Counts the page's requests to the centre, so that a test knows when the loop sleeps and that it never
// has two requests out at once.
function countCentreRequests() {
  const real = window.fetch.bind(window);
  const seen = { inflight: 0, max: 0, started: 0 };
  window.__centre = seen;
  window.fetch = async (input, init) => {
    if (!String(input).includes('/public/apps/')) return real(input, init);
    seen.started += 1;
    seen.inflight += 1;
    seen.max = Math.max(seen.max, seen.inflight);
    try {
      const response = await real(input, init);
      // Out until its whole body has arrived, not just its head.
      await response.clone().arrayBuffer().catch(() => null);
      return response;
    } finally {
      seen.inflight -= 1;
    }
  };
}

// Notes every line the progress dialog's status shows, so that a line the loop has already moved past still
// counts: the observer runs in the same turn as the render that put the line there.
function recordStatusLines() {
  window.__statusLines = new Set();
  const note = () => {
    for (const el of document.querySelectorAll('[role="dialog"] .assess-status')) window.__statusLines.add(el.firstChild?.textContent);
  };
  new MutationObserver(note).observe(document, { childList: true, subtree: true, characterData: true });
}

const centre = (page) => page.evaluate(() => ({ ...window.__centre }));
const statusLines = (page) => page.evaluate(() => [...window.__statusLines]);
const storedDraft = (page) => page.evaluate(() => JSON.parse(localStorage.getItem('writer.library.v2')).documents[0]);
const logOf = async (sim, op) => (await sim.admin('GET', op ? `log?op=${op}` : 'log')).json.requests;

/**
 * Lets the job run to its end: while no request is out the loop is asleep, so its sleep is skipped; a
 * request the centre has chosen to leave unanswered (a hang, as its log says) is given its 40 s time-out at once.
 * A request that is merely slow on a busy machine is waited for.
 */
async function runToEnd(page, sim, done) {
  let hangsSkipped = 0;
  await waitFor(async () => {
    if (await done()) return true;
    const c = await centre(page);
    if (c.inflight === 0) {
      await page.clock.fastForward(30_000);
    } else {
      const hangs = (await logOf(sim)).filter((entry) => entry.outcome === 'hang').length;
      if (hangs > hangsSkipped) {
        await page.clock.fastForward(40_500);
        hangsSkipped = hangs;
      }
    }
    return false;
  }, { timeout: 180_000, step: 60, what: 'the job to end' });
}

test('each centre fault ends in its own message or in a retry that reaches the report', async (t) => {
  const sim = await startSim({ settings: { queueAhead: 1, queueStepMs: 300, runMs: 300 } });
  t.after(() => sim.close());
  const s = await previewSession(t);
  const page = await s.page();
  const doc = freeUniversityDraft({ content: CONTENT, timeSpent: 900 });
  await seedStorage(page, s.url, {
    'writer.library.v2': JSON.stringify({ format: 'writer.library', version: 2, documents: [doc], activity: {} }),
    'writer.prefs.v2': JSON.stringify({ lang: 'en', theme: 'light' }),
    'writer.centre': JSON.stringify({ url: sim.origin, token: DEMO_TOKEN, centre_name: 'Demo Centre', student_name: 'Aziza' }),
  });
  await page.clock.install();
  await page.addInitScript(countCentreRequests);
  await page.addInitScript(recordStatusLines);
  await page.goto(`${s.url}?nosplash`);
  // The faked clock hides performance marks: wait for the home screen itself.
  await page.getByRole('button', { name: 'Continue' }).click();
  await page.locator('.manuscript p').first().waitFor();

  const form = page.getByRole('dialog', { name: 'Assess your writing' });
  const report = page.locator('.report');
  const refs = new Set();
  let reports = 0;
  let broken = false;
  for (const row of ROWS) {
    // A row that fails leaves the page wherever it stopped; the rows after it would only repeat that.
    await t.test(row.fault, { skip: broken && 'an earlier row failed' }, async () => {
      broken = true;
      await sim.setFaults(row.fault);
      await sim.admin('DELETE', 'log');
      await page.evaluate(() => {
        window.__centre.max = 0;
        window.__statusLines.clear();
      });
      await page.locator('.manuscript').click();
      await page.keyboard.press('Control+Enter');
      await form.getByRole('button', { name: /^(Assess|Try again)$/ }).click();
      const alert = form.getByRole('alert');
      const ended = async () => (await report.isVisible()) || (await alert.isVisible());
      await runToEnd(page, sim, ended);
      if (row.waits) {
        // A transient error shows in the progress dialog while its retry sleeps.
        const lines = await statusLines(page);
        assert.ok(lines.some((line) => line?.startsWith('Can’t reach your centre — trying again')), `the dialog says it cannot reach the centre; it said: ${lines.join(' | ')}`);
      }

      if (row.report) {
        reports += 1;
        await expectEventually(() => form.count(), 0);
        await page.waitForFunction((n) => JSON.parse(localStorage.getItem('writer.library.v2')).documents[0].assessments.length === n, reports);
      } else {
        await expectEventually(() => alert.innerText(), `The assessment did not finish. ${row.message}`);
        await page.waitForFunction(() => !JSON.parse(localStorage.getItem('writer.library.v2')).documents[0].pending);
      }
      const stored = await storedDraft(page);
      assert.equal(stored.content, CONTENT, 'the draft is untouched');
      assert.equal(stored.pending, null);
      assert.equal(stored.assessments.length, reports);

      // One job, one reference, one loop: never two requests out at once, and nothing more once it ended.
      const submits = await logOf(sim, 'submit');
      assert.equal(submits.length, row.submits);
      const ref = submits[0].client_ref;
      assert.ok(submits.every((e) => e.client_ref === ref && e.idempotency_key === ref));
      assert.ok(submits.filter((e) => e.outcome === 'new').length <= 1);
      assert.ok(!refs.has(ref), 'every attempt has its own reference');
      refs.add(ref);
      assert.equal((await centre(page)).max, 1);
      const seen = (await logOf(sim)).length;
      await page.clock.fastForward(60_000);
      await page.waitForFunction(() => !document.documentElement.hasAttribute('data-assessing') && window.__centre.inflight === 0);
      assert.equal((await logOf(sim)).length, seen, 'the loop has stopped');

      if (row.report) await page.getByRole('button', { name: 'Back to the draft' }).click();
      else await page.keyboard.press('Escape');
      await form.waitFor({ state: 'detached' });
      await page.locator('.manuscript p').first().waitFor();
      broken = false;
    });
  }
  assert.deepEqual(s.errors, []);
});
