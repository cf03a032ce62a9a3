// The question figures at the smallest window, 980×640, in the light and the dark theme: each fits its question
// card and, opened full size, its dialog, with nothing of the page clipped or overlapping. Screenshots of each
// kind in both themes go to build/e2e-artifacts/figure-*.png.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { By, Key } from 'selenium-webdriver';
import { layoutFaults } from '../support/layout-check.mjs';
import { FLOATING, SETTLED } from '../support/layout-tour.mjs';
import { first } from '../../support/desktop.mjs';
import { waitFor } from '../../support/wait.mjs';
import { homeInTheme, launchSmall } from './support/small-window.mjs';
import { QUESTIONS } from '../fixtures/figure-questions.mjs';

const CHECK = `return (${layoutFaults.toString()})(arguments[0]);`;

let app;
before(async () => {
  const now = Date.now();
  const documents = QUESTIONS.map(({ kind, prompt }, i) => ({
    id: `draft-figure-${kind}`, title: `Figure ${kind}`, exam: 'ielts_academic', task: 'task1', prompt,
    content: '<p>The figure shows how things changed.</p>', notes: '', target: 150, timerMinutes: 20, timeSpent: 0,
    words: 6, createdAt: now - i * 60e3, updatedAt: now - i * 60e3, assessments: [], pending: null,
  }));
  app = await launchSmall(documents);
});
after(() => app?.stop());

const home = (theme) => homeInTheme(app.driver, theme);

const fit = `const [outer, inner] = [document.querySelector(arguments[0]), document.querySelector(arguments[1])];
  const a = outer.getBoundingClientRect(), b = inner.getBoundingClientRect();
  return { inside: b.left >= a.left - 0.5 && b.right <= a.right + 0.5, width: Math.round(b.width), scrolls: outer.scrollWidth > outer.clientWidth + 1 || outer.scrollHeight > outer.clientHeight + 1 };`;

for (const theme of ['light', 'dark']) {
  test(`every question figure fits its card and its dialog at 980×640, ${theme} theme`, async () => {
    const { driver } = app;
    const faults = [];
    for (const { kind } of QUESTIONS) {
      await home(theme);
      // From the drafts list: Home shows only the newest drafts.
      await driver.executeScript("[...document.querySelectorAll('.nav-item')].find((b) => b.textContent.includes('Drafts'))?.click()");
      await first(driver, By.css('.drafts-page .draft-open'));
      await driver.executeScript(`[...document.querySelectorAll('.draft-open')].find((b) => b.querySelector('.draft-title')?.textContent === arguments[0])?.click()`, `Figure ${kind}`);
      await first(driver, By.css('.question-card .figure-open svg'));
      await waitFor(() => driver.executeScript(`return ${SETTLED};`), { timeout: 20000 });
      const card = await driver.executeScript(fit, '.question-card', '.question-card .figure-open svg');
      assert.ok(card.inside && card.width > 200, `${kind}: the figure inside the card (${JSON.stringify(card)})`);
      for (const f of await driver.executeScript(CHECK, { floating: FLOATING })) faults.push(`${kind} card: ${f.kind}: ${f.what}`);
      await app.screenshot(`figure-${kind}-${theme}-card`);

      await driver.executeScript("document.querySelector('.question-card .figure-open').click()");
      await first(driver, By.css('[role=dialog].figure-dialog .figure-stage svg'));
      await waitFor(() => driver.executeScript(`return ${SETTLED};`), { timeout: 20000 });
      const stage = await driver.executeScript(fit, '.figure-stage', '.figure-stage svg');
      assert.ok(stage.inside && !stage.scrolls, `${kind}: at 100 % the whole figure shows in its dialog (${JSON.stringify(stage)})`);
      for (const f of await driver.executeScript(CHECK, { floating: FLOATING })) faults.push(`${kind} dialog: ${f.kind}: ${f.what}`);
      await app.screenshot(`figure-${kind}-${theme}-full`);
      await driver.actions().sendKeys(Key.ESCAPE).perform();
      await waitFor(async () => !(await driver.executeScript("return !!document.querySelector('.figure-dialog')")));
    }
    assert.deepEqual(faults, []);
  });
}
