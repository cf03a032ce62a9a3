// A row of the outline pressed with the real pointer (xdotool) brings its paragraph to the middle of the stage,
// every time, and leaves the caret at the end of that paragraph.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { By } from 'selenium-webdriver';
import { first } from '../../support/desktop.mjs';
import { waitFor } from '../../support/wait.mjs';
import { draft, launchWith, openDraft } from './support/drafts.mjs';
import { focusWindow, geometry, xdo } from './support/window-manager.mjs';

const PARAGRAPHS = Array.from({ length: 40 }, (_, i) => `Paragraph ${i + 1} says a few words about cities and the people who live in them.`);

/** How far the middle of block `i` stands from the middle of the stage's scroller, once the scroller is at rest. */
const offCentre = (driver, i) =>
  driver.executeScript(
    `const scroller = document.querySelector('.stage-scroll');
     const block = document.querySelectorAll('.manuscript > p')[arguments[0]];
     const s = scroller.getBoundingClientRect();
     const b = block.getBoundingClientRect();
     return Math.round(b.top + b.height / 2 - (s.top + s.height / 2));`,
    i,
  );

const scrollTop = (driver) => driver.executeScript("return document.querySelector('.stage-scroll').scrollTop");

test('pressing outline rows with the pointer brings each paragraph to the middle of the stage', async (t) => {
  const app = await launchWith([draft({ id: 'long', title: 'Long', content: PARAGRAPHS.map((p) => `<p>${p}</p>`).join(''), words: 640, timerMinutes: 0, templateId: undefined })]);
  t.after(() => app.stop());
  const { driver } = app;
  await openDraft(driver, 'Long');
  await first(driver, By.css('.outline-row'));
  const [id] = app.windows();
  for (const index of [30, 4, 22, 37, 12, 26]) {
    const box = await driver.executeScript(
      `const row = document.querySelectorAll('.outline-row')[arguments[0]];
       row.scrollIntoView({ block: 'center' });
       const r = row.getBoundingClientRect();
       return { x: r.x + r.width / 2, y: r.y + r.height / 2 };`,
      index,
    );
    const at = geometry(id);
    await focusWindow(id);
    xdo('mousemove', '--sync', Math.round(at.x + box.x), Math.round(at.y + box.y));
    xdo('click', '1');
    // At rest: the same place twice a quarter of a second apart, and that place centres the paragraph.
    let last = -1;
    await waitFor(async () => {
      const now = await scrollTop(driver);
      const still = now === last;
      last = now;
      return still && Math.abs(await offCentre(driver, index)) <= 24;
    }, { step: 250, timeout: 10000, what: `paragraph ${index + 1} in the middle of the stage` });
    const caret = await driver.executeScript(
      `const s = getSelection(); const block = document.querySelectorAll('.manuscript > p')[arguments[0]];
       if (!s.isCollapsed || !block.contains(s.anchorNode)) return false;
       const rest = document.createRange();
       rest.setStart(s.anchorNode, s.anchorOffset);
       rest.setEnd(block, block.childNodes.length);
       return rest.toString() === '';`,
      index,
    );
    assert.equal(caret, true, `the caret at the end of paragraph ${index + 1}`);
  }
  await app.screenshot('outline-jump');
});
