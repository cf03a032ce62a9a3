// The progress dialog while the centre cannot be reached, in browser preview against the simulator resetting
// every submit: nothing is ticked, the bar stays at its start, the status counts down to the next try and is
// heard as a new paragraph each time, and "Stop trying" ends the job with its own message.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { DEMO_TOKEN, startSim } from '../../tools/centre-sim/harness.mjs';
import { freeUniversityDraft } from '../fixtures/drafts.mjs';
import { previewSession, screenshot, seedStorage, waitForMark } from './support/preview.mjs';
import { expectEventually, waitFor } from '../../support/wait.mjs';

const STOPPED = 'The assessment did not finish. Stopped. Your draft is unchanged — assess again when you are online.';
const WAITING = /^Can’t reach your centre — trying again (in \d+ s|now…)$/;

// Every paragraph the live region receives, in order, as it is inserted.
function recordAnnouncements() {
  window.__heard = [];
  new MutationObserver((records) => {
    for (const r of records)
      for (const node of r.addedNodes)
        if (node.nodeName === 'P' && node.parentElement?.matches('.announcer')) window.__heard.push(node.textContent);
  }).observe(document, { childList: true, subtree: true });
}

test('while the centre resets every submit the dialog waits honestly, and Stop trying ends the job', async (t) => {
  const sim = await startSim();
  t.after(() => sim.close());
  await sim.setFaults('reset,on=submit');
  const s = await previewSession(t);
  const page = await s.page();
  const doc = freeUniversityDraft();
  await seedStorage(page, s.url, {
    'writer.library.v2': JSON.stringify({ format: 'writer.library', version: 2, documents: [doc], activity: {} }),
    'writer.prefs.v2': JSON.stringify({ lang: 'en', theme: 'light' }),
    'writer.centre': JSON.stringify({ url: sim.origin, token: DEMO_TOKEN, centre_name: 'Demo Centre', student_name: 'Aziza' }),
  });
  await page.addInitScript(recordAnnouncements);
  await page.goto(`${s.url}?nosplash`);
  await waitForMark(page, 'writer:interactive');
  await page.getByRole('button', { name: 'Continue' }).click();
  await page.locator('.manuscript p').first().waitFor();
  await page.locator('.manuscript').click();
  await page.keyboard.press('Control+Enter');
  const dialog = page.getByRole('dialog');
  await dialog.getByRole('button', { name: 'Assess', exact: true }).click();

  const submits = async () => (await sim.admin('GET', 'log?op=submit')).json.requests.length;
  // Three tries refused: the job has waited long enough that the old estimate would have ticked stages.
  await waitFor(async () => (await submits()) >= 3, { timeout: 60000, what: 'three refused submits' });
  const status = dialog.locator('.assess-status');
  await expectEventually(async () => (await status.innerText()).split('\n')[0], WAITING);
  assert.match(await status.innerText(), /\nTrying for \d+ s$/);
  assert.equal(await dialog.locator('.assess-stages .is-done').count(), 0, 'no stage is ticked');
  assert.equal(await dialog.locator('.assess-stages li').first().getAttribute('class'), 'is-current');
  assert.equal(await dialog.locator('.assess-bar span').evaluate((el) => el.style.width), '4%');
  assert.equal(await dialog.getByRole('progressbar').getAttribute('aria-valuenow'), '0');

  // Heard once per try, not once per tick: each new try is a paragraph of its own.
  const heard = await page.evaluate(() => window.__heard);
  const waits = heard.filter((line) => line.startsWith('Can’t reach your centre'));
  assert.ok(waits.length >= 2 && waits.length <= (await submits()), `heard: ${heard.join(' | ')}`);
  // The first try failed at once: its countdown starts at the whole first back-off.
  assert.equal(waits[0], 'Can’t reach your centre — trying again in 2 s. Trying for 0 s');
  assert.match(waits.at(-1), /^Can’t reach your centre — trying again in \d+ s\. Trying for \d+ s$/);
  // Each message is a paragraph of its own, and the region keeps only the last few.
  assert.ok((await page.locator('.announcer p').count()) <= 3);
  await screenshot(page, 'preview-assess-waiting');

  const keep = dialog.getByRole('button', { name: 'Keep writing' });
  await keep.waitFor();
  const line = (await status.innerText()).split('\n')[0];
  const retryIn = Number(/in (\d+) s/.exec(line)?.[1] ?? 0);
  await dialog.getByRole('button', { name: 'Stop trying' }).click();
  const stoppedAt = Date.now();
  await expectEventually(() => dialog.getByRole('alert').innerText(), STOPPED);
  await page.waitForFunction(() => JSON.parse(localStorage.getItem('writer.library.v2')).documents[0].pending === null);
  const stored = JSON.parse(await page.evaluate(() => localStorage.getItem('writer.library.v2'))).documents[0];
  assert.equal(stored.content, doc.content, 'the draft is unchanged');
  assert.deepEqual(stored.assessments, []);
  assert.equal(await dialog.getByRole('button', { name: 'Try again' }).count(), 1);

  // The try that was due never goes out.
  const sent = await submits();
  await waitFor(() => Date.now() > stoppedAt + (retryIn + 3) * 1000, { timeout: 60000, what: 'the next try’s time to pass' });
  assert.equal(await submits(), sent, 'nothing more is sent');
  assert.deepEqual(s.errors, []);
});
