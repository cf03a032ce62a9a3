// The progress dialog in the real program while the centre resets every submit: the host's centre_call
// fails with a network error each time, the dialog ticks no stage and counts down to the next try, each try
// reaches the polite region as a new paragraph, and "Stop trying" ends the job with its own message.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { By, Key } from 'selenium-webdriver';
import { startSim } from '../../tools/centre-sim/harness.mjs';
import { freeUniversityDraft } from '../fixtures/drafts.mjs';
import { expectEventually, waitFor } from '../../support/wait.mjs';
import { chooseEnglish, first, makeHome, startWithCentre } from '../../support/desktop.mjs';

const STOPPED = 'The assessment did not finish. Stopped. Your draft is unchanged — assess again when you are online.';

function seededHome(doc) {
  const home = makeHome();
  mkdirSync(home.data, { recursive: true });
  writeFileSync(join(home.data, 'writer-library.json'), JSON.stringify({ format: 'writer.library', version: 2, activity: {}, documents: [doc] }));
  return home;
}

const storedDraft = (home) => JSON.parse(readFileSync(join(home.data, 'writer-library.json'), 'utf8')).documents[0];
const inDialog = (text) => By.xpath(`//*[@role='dialog']//button[normalize-space()='${text}']`);

test('the desktop program waits honestly for an unreachable centre, and Stop trying ends the job', async (t) => {
  const sim = await startSim();
  t.after(() => sim.close());
  await sim.setFaults('reset,on=submit');
  const doc = freeUniversityDraft();
  const home = seededHome(doc);
  const app = await startWithCentre(t, sim, home);
  const { driver } = app;
  await chooseEnglish(driver);
  await (await first(driver, By.xpath("//button[contains(@class, 'list-row')][.//*[text()='Free university']]"))).click();
  const page = await first(driver, By.css('.manuscript'));
  await page.click();
  await page.sendKeys(Key.chord(Key.CONTROL, Key.ENTER));
  await (await first(driver, inDialog('Assess'))).click();

  // Each paragraph the polite region receives, as the engine inserts it.
  await driver.executeScript(`
    window.__heard = [];
    new MutationObserver((records) => {
      for (const r of records)
        for (const node of r.addedNodes)
          if (node.nodeName === 'P' && node.parentElement?.matches('.announcer')) window.__heard.push(node.textContent);
    }).observe(document, { childList: true, subtree: true });`);

  const submits = async () => (await sim.admin('GET', 'log?op=submit')).json.requests.length;
  await waitFor(async () => (await submits()) >= 3, { timeout: 60000, what: 'three refused submits' });
  const status = () =>
    driver.executeScript("return [...document.querySelectorAll('[role=dialog] .assess-status p')].map((p) => p.textContent).join('\\n')");
  await expectEventually(status, /^Can’t reach your centre — trying again (in \d+ s|now…)\nTrying for \d+ s$/);
  const view = await driver.executeScript(`
    const d = document.querySelector('[role=dialog]');
    return {
      done: d.querySelectorAll('.assess-stages .is-done').length,
      current: [...d.querySelectorAll('.assess-stages li')].findIndex((li) => li.classList.contains('is-current')),
      bar: d.querySelector('.assess-bar span').style.width,
      live: d.querySelector('.announcer p')?.parentElement.getAttribute('aria-live'),
    };`);
  assert.deepEqual(view, { done: 0, current: 0, bar: '4%', live: 'polite' });
  await expectEventually(() => driver.executeScript('return window.__heard'), (heard) => {
    // The stage it started at may be heard first; each try after that is heard with its countdown.
    const waits = heard.filter((line) => line.startsWith('Can’t reach'));
    assert.ok(waits.length >= 1, `a new try is heard: ${heard.join(' | ')}`);
    for (const line of waits) assert.match(line, /^Can’t reach your centre — trying again (in \d+ s|now…)\. Trying for \d+ s$/);
  }, { timeout: 30000 });
  await app.screenshot('desktop-assess-waiting');

  const line = (await status()).split('\n')[0];
  const retryIn = Number(/in (\d+) s/.exec(line)?.[1] ?? 0);
  await (await first(driver, inDialog('Stop trying'))).click();
  const stoppedAt = Date.now();
  await expectEventually(async () => (await first(driver, By.css('[role=dialog] [role=alert]'))).getText(), STOPPED);
  await waitFor(() => storedDraft(home).pending === null, { what: 'the request to be forgotten on disk' });
  const stored = storedDraft(home);
  assert.equal(stored.content, doc.content, 'the draft is unchanged');
  assert.deepEqual(stored.assessments, []);
  await first(driver, inDialog('Try again'));

  const sent = await submits();
  await waitFor(() => Date.now() > stoppedAt + (retryIn + 3) * 1000, { timeout: 60000, what: 'the next try’s time to pass' });
  assert.equal(await submits(), sent, 'nothing more is sent');
});
