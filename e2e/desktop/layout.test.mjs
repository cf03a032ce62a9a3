// The desktop program at its minimum window size (980×640) in the three languages: every screen and dialog with
// the side panels open and the largest page text, checked as the browser preview checks them, and photographed.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { layoutFaults } from '../support/layout-check.mjs';
import { FLOATING, LANGUAGES, SETTLED, SIZES, layoutDocuments, walk } from '../support/layout-tour.mjs';
import { launchWith } from './support/drafts.mjs';
import { xdo } from './support/window-manager.mjs';
import { waitFor } from '../../support/wait.mjs';

const MIN = SIZES[0];
const CHECK = `return (${layoutFaults.toString()})(arguments[0]);`;

let app;
before(async () => {
  // Feedback in Russian, the longest words of the three.
  app = await launchWith(layoutDocuments('ru'), { english: false });
  const [id] = app.windows();
  // No window manager here: the X server takes the size as asked.
  xdo('windowsize', id, MIN.width, MIN.height);
  await waitFor(() => app.driver.executeScript('return innerWidth === arguments[0] && innerHeight === arguments[1]', MIN.width, MIN.height),
    { timeout: 20000, what: 'the page at the minimum size' });
});
after(() => app?.stop());

const engine = (driver) => ({
  run: (script) => driver.executeScript(`${script};`),
  until: (script, what) => waitFor(() => driver.executeScript(`return !!(${script});`), { timeout: 30000, what }),
});

for (const lang of LANGUAGES) {
  test(`every screen holds its layout at the minimum window size, in ${lang}`, async () => {
    const { driver } = app;
    const prefs = { lang, theme: 'light', reducedMotion: true, fontSize: 24, leftRail: true, rightRail: true };
    // The mark tells the old page from the new one; the reload waits for the script's answer to leave.
    await driver.executeScript(
      'localStorage.setItem("writer.prefs.v2", arguments[0]); window.__old = true; setTimeout(() => location.reload(), 0);',
      JSON.stringify(prefs));
    await waitFor(() => driver.executeScript(
      `return !window.__old && !document.getElementById('splash') && performance.getEntriesByName('writer:interactive').length > 0 && !!document.querySelector('.home-page');`).catch(() => false),
    { timeout: 40000, what: 'the home screen after the reload' });
    const faults = [];
    await walk(engine(driver), async (screen) => {
      await waitFor(() => driver.executeScript(`return ${SETTLED};`), { timeout: 20000, what: 'animations to end' });
      for (const f of await driver.executeScript(CHECK, { floating: FLOATING })) faults.push(`${screen}, ${lang}: ${f.kind}: ${f.what}`);
      await app.screenshot(`layout-desktop-${lang}-${screen.replace(/[^a-z]+/g, '-')}`);
    });
    assert.deepEqual(faults, [], `layout faults:\n${faults.join('\n')}`);
  });
}
