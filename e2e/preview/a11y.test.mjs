// axe-core on every screen and dialog, in both themes: any serious or critical finding fails the test.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { DEMO_TOKEN, manualClock, startSim } from '../../tools/centre-sim/harness.mjs';
import { previewSession, seedStorage, settled, waitForMark } from './support/preview.mjs';
import { sampleLibrary } from './support/sample-library.mjs';
import { asContent, freeUniversityDraft } from '../fixtures/drafts.mjs';
import { FREE_UNIVERSITY } from '../fixtures/essays.mjs';

const AXE = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

function library() {
  const sample = JSON.parse(sampleLibrary());
  // The essay without its third and fourth paragraphs.
  const [first, second, , , close] = FREE_UNIVERSITY;
  sample.documents.unshift(
    freeUniversityDraft({ id: 'd-essay', content: asContent([first, second, close]), notes: 'Two reasons, one concession.', timeSpent: 600 }),
  );
  return JSON.stringify(sample);
}

/**
 * Runs axe on the page as it stands and records serious and critical findings under `name`.
 * `faded` names parts dimmed on purpose (focus mode's chrome), left out of the contrast rule only.
 */
async function audit(page, name, found, { faded = null } = {}) {
  await settled(page);
  if (!(await page.evaluate(() => 'axe' in window))) await page.addScriptTag({ content: AXE });
  const violations = await page.evaluate(async (faded) => {
    const { violations } = await window.axe.run(document, { resultTypes: ['violations'] });
    const dimmed = (n) => faded !== null && document.querySelector(n.target[0])?.closest(faded) != null;
    return violations
      .filter((v) => v.impact === 'serious' || v.impact === 'critical')
      .map((v) => ({
        id: v.id,
        impact: v.impact,
        targets: v.nodes
          .filter((n) => v.id !== 'color-contrast' || !dimmed(n))
          .map((n) => {
            // Contrast findings name their colours, so the fix can be found in the tokens.
            const c = n.any.find((check) => check.data?.contrastRatio)?.data;
            return n.target.join(' ') + (c ? ` [${c.fgColor} on ${c.bgColor}: ${c.contrastRatio}]` : '');
          }),
      }))
      .filter((v) => v.targets.length > 0);
  }, faded);
  for (const v of violations) found.push(`${name}: ${v.id} (${v.impact}) ${v.targets.join(', ')}`);
}

async function open(page, url) {
  await page.goto(`${url}?nosplash`);
  await waitForMark(page, 'writer:interactive');
}

for (const theme of ['light', 'dark']) {
  test(`no serious or critical accessibility findings on any screen or dialog, ${theme} theme`, async (t) => {
    // The centre's jobs stand still until the progress has been looked at, so a busy machine cannot miss it.
    const clock = manualClock(Date.now());
    const sim = await startSim({ now: clock, settings: { queueAhead: 2, queueStepMs: 1500, runMs: 1500 } });
    t.after(() => sim.close());
    const s = await previewSession(t);
    const page = await s.page();
    await seedStorage(page, s.url, {
      'writer.library.v2': library(),
      'writer.prefs.v2': JSON.stringify({ lang: 'en', theme }),
      'writer.centre': JSON.stringify({ url: sim.origin, token: DEMO_TOKEN, centre_name: 'Demo Centre', student_name: 'Aziza' }),
    });
    await open(page, s.url);
    const found = [];
    const nav = (name) => page.locator('.sidebar .nav-item', { hasText: name }).click();

    await audit(page, 'home', found);
    await nav('Drafts');
    await page.getByRole('heading', { name: 'Drafts', level: 1 }).waitFor();
    await audit(page, 'drafts', found);
    await page.getByRole('button', { name: 'More' }).first().click();
    await page.getByRole('menu').waitFor();
    await audit(page, 'draft menu', found);
    await page.getByRole('menuitem', { name: 'Export…' }).click();
    await page.getByRole('dialog', { name: 'Export' }).waitFor();
    await audit(page, 'export dialog', found);
    await page.keyboard.press('Escape');
    await page.getByRole('dialog').waitFor({ state: 'detached' });
    // Deleting asks no question; the notice with its Undo stands in for a confirmation.
    await page.locator('.draft-row', { hasText: 'Morning pages' }).getByRole('button', { name: 'More' }).click();
    await page.getByRole('menuitem', { name: 'Delete' }).click();
    const undo = page.locator('.toast').getByRole('button', { name: 'Undo' });
    await undo.waitFor();
    await audit(page, 'notice with undo', found);
    await undo.click();
    await page.locator('.draft-row', { hasText: 'Morning pages' }).waitFor();
    await nav('Structures');
    await page.locator('.screen h1').waitFor();
    await audit(page, 'structures', found);
    await nav('Settings');
    await page.getByRole('heading', { name: 'Settings', level: 1 }).waitFor();
    await audit(page, 'settings', found);
    await nav('About');
    await page.locator('.about-page').waitFor();
    await audit(page, 'about', found);

    await page.keyboard.press('Control+k');
    await page.getByRole('dialog', { name: 'Commands' }).waitFor();
    await audit(page, 'command palette', found);
    await page.keyboard.press('Escape');

    await page.locator('.new-session').click();
    const setup = page.getByRole('dialog', { name: 'New writing session' });
    for (const step of ['test', 'format', 'session']) {
      await setup.waitFor();
      await audit(page, `set-up: ${step}`, found);
      if (step !== 'session') await setup.locator('.setup-foot .button-primary').click();
    }
    await setup.getByRole('button', { name: 'Choose from the bank' }).click();
    await setup.locator('.bank-item').first().waitFor();
    await audit(page, 'set-up: question bank', found);
    await page.keyboard.press('Escape');
    await setup.locator('#setup-question').waitFor();
    await page.keyboard.press('Escape');
    await setup.waitFor({ state: 'detached' });

    await nav('Home');
    await page.getByRole('button', { name: 'Continue' }).click();
    await page.locator('.manuscript p').first().waitFor();
    await audit(page, 'editor', found);
    for (const tab of ['Goals', 'Notes', 'Feedback']) {
      await page.getByRole('tab', { name: new RegExp(`^${tab}`) }).click();
      await page.getByRole('tab', { name: new RegExp(`^${tab}`), selected: true }).waitFor();
      await audit(page, `editor: ${tab} tab`, found);
    }
    await page.locator('.manuscript').click();
    await page.keyboard.press('Control+Shift+F');
    // The rail slides out of sight: it is visible only while it moves.
    await page.locator('.rail-left[aria-hidden="true"]').waitFor({ state: 'attached' });
    // Focus mode fades the title bar's fields to 30 % and the status bar to 70 % by design.
    await audit(page, 'editor: focus mode', found, { faded: '.editor.is-focus .fades, .editor.is-focus .save-indicator, .editor.is-focus .status-bar' });
    await page.keyboard.press('Escape');
    await page.locator('.rail-left[aria-hidden="false"]').waitFor();

    await page.keyboard.press('Control+Enter');
    const form = page.getByRole('dialog', { name: 'Assess your writing' });
    await form.waitFor();
    await audit(page, 'assess: form', found);
    await form.getByRole('button', { name: 'Assess', exact: true }).click();
    await page.getByRole('dialog', { name: 'Reading your essay' }).getByRole('status').filter({ hasText: /Position \d in the queue/ }).waitFor();
    await audit(page, 'assess: progress', found);
    clock.release();
    // The whole report: its lower part follows the first frame.
    await page.locator('.report[data-drawn]').waitFor({ timeout: 60_000 });
    await audit(page, 'report', found);
    await page.locator('.essay-mark').first().click();
    await page.getByRole('button', { name: 'Apply to my draft' }).waitFor();
    await audit(page, 'report: a correction open', found);

    await page.getByRole('button', { name: 'Back to the draft' }).click();
    await page.getByRole('tab', { name: /^Feedback/ }).click();
    await page.locator('.fb-issue').first().waitFor();
    await audit(page, 'editor: Feedback tab with corrections', found);

    await sim.setFaults('error-code:refused,times=1');
    await page.locator('.manuscript').click();
    await page.keyboard.press('Control+Enter');
    await form.getByRole('button', { name: 'Assess', exact: true }).click();
    await form.getByRole('alert').waitFor({ timeout: 30_000 });
    await audit(page, 'assess: failure', found);

    assert.deepEqual(found, [], `accessibility findings:\n${found.join('\n')}`);
    assert.deepEqual(s.errors, []);
  });
}
