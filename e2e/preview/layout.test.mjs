// Every screen and dialog at three window sizes, in the three languages, with the side panels open and closed and
// at the smallest and largest page text size: nothing covered, nothing cut off, nothing outside the window.
// One page per language; sizes change by resizing the viewport, preferences by reloading with new ones. The frame's
// screens, which those preferences do not reach, are checked with the first set only.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { layoutFaults } from '../support/layout-check.mjs';
import { FLOATING, LANGUAGES, SETTLED, SIZES, layoutLibrary, walk } from '../support/layout-tour.mjs';
import { previewSession, screenshot, seedStorage, waitForMark } from './support/preview.mjs';

const VARIANTS = [
  { rails: true, fontSize: 24 },
  { rails: false, fontSize: 15 },
  { rails: true, fontSize: 15 },
  { rails: false, fontSize: 24 },
];
const MIN = SIZES[0];

for (const lang of LANGUAGES) {
  test(`every screen holds its layout at every size, in ${lang}`, async (t) => {
    const s = await previewSession(t);
    const page = await s.page();
    await page.setViewportSize(MIN);
    await seedStorage(page, s.url, { 'writer.library.v2': layoutLibrary(lang) });
    const engine = {
      run: (script) => page.evaluate(script),
      until: (script, what) => page.waitForFunction(script, null, { timeout: 20000 }).catch(() => assert.fail(`never ready: ${what}`)),
    };
    const faults = [];
    for (const variant of VARIANTS) {
      const prefs = { lang, theme: 'light', reducedMotion: true, fontSize: variant.fontSize, leftRail: variant.rails, rightRail: variant.rails };
      await page.evaluate((p) => localStorage.setItem('writer.prefs.v2', p), JSON.stringify(prefs));
      await page.goto(`${s.url}?nosplash`);
      await waitForMark(page, 'writer:interactive');
      const where = `panels ${variant.rails ? 'open' : 'closed'}, text ${variant.fontSize} px`;
      // Sizes go up at one screen and down at the next, so each screen starts at the size the last one ended on.
      let sizes = SIZES;
      await walk(engine, async (screen, { prefs: reached }) => {
        if (variant !== VARIANTS[0] && !reached) return;
        for (const size of sizes) {
          await page.setViewportSize(size);
          // Two frames for the resize to reach the layout, then whatever transition it started.
          await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
          await page.waitForFunction(SETTLED);
          for (const f of await page.evaluate(layoutFaults, { floating: FLOATING })) {
            faults.push(`${screen}, ${size.width}×${size.height}, ${lang}, ${where}: ${f.kind}: ${f.what}`);
          }
          if (variant === VARIANTS[0] && size === MIN) await screenshot(page, `layout-${lang}-${screen.replace(/[^a-z]+/g, '-')}`);
        }
        sizes = [...sizes].reverse();
      });
    }
    assert.deepEqual(faults, [], `layout faults:\n${faults.join('\n')}`);
    assert.deepEqual(s.errors, []);
  });
}
