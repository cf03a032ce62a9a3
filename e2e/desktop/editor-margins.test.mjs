// The editor's page at the sizes a small window gives, in the real program: the section labels stay inside the
// page's margin with no word broken, in Russian and Uzbek, and at the smallest window the side panel opens over
// the page as a drawer, leaving the page a full line of text.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { By, Key } from 'selenium-webdriver';
import { layoutFaults } from '../support/layout-check.mjs';
import { FLOATING, SECTION_LABELS, SETTLED, layoutDocuments } from '../support/layout-tour.mjs';
import { launchWith } from './support/drafts.mjs';
import { xdo } from './support/window-manager.mjs';
import { expectEventually, waitFor } from '../../support/wait.mjs';
import { first } from '../../support/desktop.mjs';

const CHECK = `return (${layoutFaults.toString()})(arguments[0]);`;
const SIZES = [{ width: 1080, height: 720 }, { width: 980, height: 640 }];

let app;
before(async () => {
  app = await launchWith(layoutDocuments('ru'), { english: false });
});
after(() => app?.stop());

async function resize({ width, height }) {
  const [id] = app.windows();
  xdo('windowsize', id, width, height);
  await waitFor(() => app.driver.executeScript('return innerWidth === arguments[0] && innerHeight === arguments[1]', width, height),
    { timeout: 20000, what: `the page at ${width}×${height}` });
  await waitFor(() => app.driver.executeScript(`return ${SETTLED};`), { timeout: 20000, what: 'animations to end' });
}

// Without a window manager nothing asks WebKitGTK 2.50 to draw the resized window, and it applies the style
// sheet's width rules only when it next draws; the page is loaded again at each size, as a person's window is drawn.
async function openEditor(lang) {
  const { driver } = app;
  const prefs = { lang, theme: 'light', reducedMotion: true, fontSize: 19, leftRail: true, rightRail: true };
  await driver.executeScript(
    'localStorage.setItem("writer.prefs.v2", arguments[0]); window.__old = true; setTimeout(() => location.reload(), 0);',
    JSON.stringify(prefs));
  await waitFor(() => driver.executeScript(
    `return !window.__old && !document.getElementById('splash') && !!document.querySelector('.home-page');`).catch(() => false),
  { timeout: 40000, what: 'the home screen after the reload' });
  await driver.executeScript("document.querySelector('.continue-actions .button-primary').click()");
  await first(driver, By.css('.manuscript p[data-label]'));
  await waitFor(() => driver.executeScript(`return ${SETTLED};`), { timeout: 20000, what: 'the editor to settle' });
}

for (const lang of ['ru', 'uz']) {
  test(`section labels stay in the margin with whole words, in ${lang}`, async () => {
    const faults = [];
    for (const size of SIZES) {
      await resize(size);
      await openEditor(lang);
      // The library was written once, with Russian labels: each language's own go on the page's sections.
      await app.driver.executeScript(
        "document.querySelectorAll('.manuscript p[data-label]').forEach((p, i) => p.setAttribute('data-label', arguments[0][i % arguments[0].length]))",
        SECTION_LABELS[lang]);
      // Labels are drawn from 1080 px up: there the check has them all to measure.
      const drawn = await app.driver.executeScript(
        "return [...document.querySelectorAll('.manuscript p[data-label]')].filter((p) => getComputedStyle(p, '::after').display !== 'none').length");
      assert.equal(drawn, size.width >= 1080 ? 5 : 0, `labels drawn at ${size.width} px`);
      for (const f of await app.driver.executeScript(CHECK, { floating: FLOATING })) faults.push(`${size.width}: ${f.kind}: ${f.what}`);
      await app.screenshot(`margin-labels-${lang}-${size.width}`);
    }
    assert.deepEqual(faults, [], `layout faults:\n${faults.join('\n')}`);
  });
}

test('at the smallest window the side panel opens over the page and closes with Escape or a press outside', async () => {
  const { driver } = app;
  await resize({ width: 980, height: 640 });
  await openEditor('en');
  const state = () => driver.executeScript(`
    const e = document.querySelector('.editor');
    const page = document.querySelector('.manuscript');
    return {
      drawer: e.classList.contains('is-drawer'),
      open: e.classList.contains('drawer-open'),
      hidden: document.querySelector('.rail-right').getAttribute('aria-hidden'),
      // Characters of text a line holds, at half an em each.
      line: Math.round(page.clientWidth / (parseFloat(getComputedStyle(page).fontSize) * 0.5)),
      prefs: JSON.parse(localStorage.getItem('writer.prefs.v2')),
    };`);
  const closed = await state();
  assert.equal(closed.drawer, true);
  assert.equal(closed.open, false);
  assert.equal(closed.hidden, 'true');
  assert.ok(closed.line >= 60, `a line holds ${closed.line} characters`);

  const reopen = await first(driver, By.css('.rail-reopen-right'));
  await reopen.click();
  await expectEventually(async () => (await state()).open, true);
  await waitFor(() => driver.executeScript(`return ${SETTLED};`));
  const opened = await state();
  assert.equal(opened.hidden, 'false');
  assert.equal(opened.line, closed.line, 'the page keeps its width under the drawer');
  const faults = await driver.executeScript(CHECK, { floating: FLOATING });
  assert.deepEqual(faults, []);
  await app.screenshot('drawer-980x640');

  await driver.switchTo().activeElement().sendKeys(Key.ESCAPE);
  await expectEventually(async () => (await state()).open, false);

  await (await first(driver, By.css('.rail-reopen-right'))).click();
  await expectEventually(async () => (await state()).open, true);
  const backdrop = await first(driver, By.css('.drawer-backdrop'));
  await driver.actions().move({ origin: backdrop, x: -200, y: 0 }).click().perform();
  await expectEventually(async () => (await state()).open, false);

  const after = await state();
  assert.equal(after.prefs.rightRail, true, 'the preference stays as it was');
  assert.equal(after.prefs.leftRail, true);
});
