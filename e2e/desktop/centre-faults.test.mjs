// Centre faults whose handling runs through the host's centre_call, in the real program against the
// simulator: bodies in other charsets, non-JSON, an HTML 404, a hang and a reset, a 401. One program serves
// every row; each ends in its own message or in the report, with the draft on disk untouched.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { By, Key } from 'selenium-webdriver';
import { payloadOf, startSim } from '../../tools/centre-sim/harness.mjs';
import { asContent, freeUniversityDraft } from '../fixtures/drafts.mjs';
import { FREE_UNIVERSITY } from '../fixtures/essays.mjs';
import { expectEventually, waitFor } from '../../support/wait.mjs';
import { chooseEnglish, first, makeHome, startWithCentre } from '../../support/desktop.mjs';

const CONTENT = asContent(FREE_UNIVERSITY.slice(0, 3));

// `feedback`: the language asked for, so that a charset row carries letters outside ASCII.
const ROWS = [
  { fault: 'charset:utf-16le,on=status', feedback: 'Русский', report: true, submits: 1 },
  { fault: 'charset:utf-16be,bom=1,declare=none,on=status', feedback: 'Oʻzbekcha', report: true, submits: 1 },
  { fault: 'charset:windows-1251,on=status', feedback: 'Русский', report: true, submits: 1 },
  { fault: 'charset:utf-16le,on=submit', feedback: 'English', report: true, submits: 1 },
  { fault: 'not-json,on=submit', message: 'Something went wrong. Try again.', submits: 1 },
  { fault: 'not-json:html,status=503,on=status,times=1', report: true, submits: 1 },
  { fault: 'html-404,on=submit', message: 'No Lumora centre answered at that address. Please check the centre address with your teacher.', submits: 1 },
  { fault: 'unauthorized,on=status', message: 'Your centre did not accept this connection. Ask your teacher to check your access.', submits: 1 },
  { fault: 'reset,on=submit,times=1', report: true, submits: 2 },
  // The host's own 40 s limit ends the hung request; the retry then goes through.
  { fault: 'hang,on=submit,times=1', report: true, submits: 2, slow: true },
];

function seededHome() {
  const home = makeHome();
  mkdirSync(home.data, { recursive: true });
  const doc = freeUniversityDraft({ content: CONTENT });
  writeFileSync(join(home.data, 'writer-library.json'), JSON.stringify({ format: 'writer.library', version: 2, activity: {}, documents: [doc] }));
  return home;
}

const storedDraft = (home) => JSON.parse(readFileSync(join(home.data, 'writer-library.json'), 'utf8')).documents[0];
const logOf = async (sim, op) => (await sim.admin('GET', op ? `log?op=${op}` : 'log')).json.requests;
const button = (text) => By.xpath(`//button[normalize-space()='${text}' or @aria-label='${text}']`);
const inDialog = (text) => By.xpath(`//*[@role='dialog']//button[normalize-space()='${text}']`);

test('centre faults through the host end in their own message or in the report', async (t) => {
  const sim = await startSim({ settings: { queueAhead: 1, queueStepMs: 300, runMs: 600 } });
  t.after(() => sim.close());
  const home = seededHome();
  const app = await startWithCentre(t, sim, home);
  const { driver } = app;
  await chooseEnglish(driver);
  await (await first(driver, By.xpath("//button[contains(@class, 'list-row')][.//*[text()='Free university']]"))).click();

  const refs = new Set();
  let reports = 0;
  let broken = false;
  for (const row of ROWS) {
    await t.test(row.fault, { skip: broken && 'an earlier row failed' }, async () => {
      broken = true;
      await sim.setFaults(row.fault);
      await sim.admin('DELETE', 'log');
      const page = await first(driver, By.css('.manuscript'));
      await page.click();
      await page.sendKeys(Key.chord(Key.CONTROL, Key.ENTER));
      await first(driver, By.css('[role=dialog]'));
      if (row.feedback) await (await first(driver, inDialog(row.feedback))).click();
      await (await first(driver, By.xpath("//*[@role='dialog']//button[normalize-space()='Assess' or normalize-space()='Try again']"))).click();

      await first(driver, By.css('.report, [role=dialog] [role=alert]'), row.slow ? 120000 : 60000);
      if (row.report) {
        reports += 1;
        const done = await waitFor(() => {
          const d = storedDraft(home);
          return d.assessments.length === reports && !d.pending ? d : null;
        });
        // What the host decoded is what the centre meant: the same result as read back in plain UTF-8.
        await sim.setFaults([]);
        const { json } = await sim.status(done.assessments[0].id);
        const sent = payloadOf(json).result;
        const kept = done.assessments[0].result;
        assert.equal(kept.overall.summary, sent.overall.summary);
        assert.equal(kept.overall.label, sent.overall.label);
        assert.deepEqual(kept.next_steps, sent.next_steps);
        assert.deepEqual(kept.issues.map((i) => i.quote), sent.issues.map((i) => i.quote));
        assert.ok(!JSON.stringify(kept).includes('\uFFFD'));
        if (row.feedback === 'Русский') assert.match(kept.overall.summary, /[а-яё]/i);
      } else {
        // The alert's element can be in place a frame before its words.
        await expectEventually(async () => (await first(driver, By.css('[role=dialog] [role=alert]'))).getText(),
          `The assessment did not finish. ${row.message}`);
        await waitFor(() => !storedDraft(home).pending);
      }
      const stored = storedDraft(home);
      assert.equal(stored.content, CONTENT, 'the draft is untouched');
      assert.equal(stored.assessments.length, reports);

      const submits = await logOf(sim, 'submit');
      assert.equal(submits.length, row.submits);
      const ref = submits[0].client_ref;
      assert.ok(submits.every((e) => e.client_ref === ref && e.idempotency_key === ref));
      assert.ok(!refs.has(ref), 'every attempt has its own reference');
      refs.add(ref);
      // Nothing more reaches the centre once the outcome shows, up to the end of the loop.
      const seen = (await logOf(sim)).length;
      await waitFor(() => driver.executeScript("return !document.documentElement.hasAttribute('data-assessing')"), { what: 'the loop to end' });
      assert.equal((await logOf(sim)).length, seen);

      if (row.report) await (await first(driver, button('Back to the draft'))).click();
      else await driver.switchTo().activeElement().sendKeys(Key.ESCAPE);
      await waitFor(async () => (await driver.findElements(By.css('[role=dialog], .report'))).length === 0);
      broken = false;
    });
  }
});
