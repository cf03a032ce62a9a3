// The editor in a small window, in browser preview: the side panel as a drawer over the page, whole criterion
// names in the Feedback tab, and the word-target notice clear of the line being typed.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { layoutDocuments } from '../support/layout-tour.mjs';
import { draft, libraryText, openEditor } from './support/editor.mjs';
import { screenshot, settled } from './support/preview.mjs';
import { expectEventually } from '../../support/wait.mjs';

const SMALLEST = { width: 980, height: 640 };
const words = (n) => Array.from({ length: n }, (_, i) => `word${i}`).join(' ');

test('at the smallest window the side panel opens over the page, takes the keyboard and gives it back', async (t) => {
  const { s, page } = await openEditor(t, { viewport: SMALLEST, prefs: { leftRail: true, rightRail: true } });
  const editor = page.locator('.editor');
  await expectEventually(() => editor.getAttribute('class'), /\bis-drawer\b/);
  const rail = page.locator('.rail-right');
  assert.equal(await rail.getAttribute('aria-hidden'), 'true');
  const reopen = page.getByRole('button', { name: 'Side panel' });
  await reopen.click();
  await expectEventually(() => rail.getAttribute('aria-hidden'), 'false');
  await expectEventually(() => page.evaluate(() => document.activeElement?.getAttribute('role')), 'tab');
  const [drawer, sheet] = await Promise.all([rail.boundingBox(), page.locator('.sheet').boundingBox()]);
  assert.ok(drawer.x < sheet.x + sheet.width, 'the drawer lies over the page');
  await page.keyboard.press('Escape');
  await expectEventually(() => rail.getAttribute('aria-hidden'), 'true');
  await expectEventually(() => page.evaluate(() => document.activeElement?.classList.contains('rail-reopen-right')), true);
  // The draft menu's entry opens the drawer too, and a press beside it closes it.
  await page.locator('.editor-bar-end .menu-button').click();
  await page.getByRole('menuitem', { name: 'Side panel' }).click();
  await expectEventually(() => rail.getAttribute('aria-hidden'), 'false');
  await page.mouse.click(sheet.x + 40, sheet.y + 40);
  await expectEventually(() => rail.getAttribute('aria-hidden'), 'true');
  const prefs = JSON.parse(await page.evaluate(() => localStorage.getItem('writer.prefs.v2')));
  assert.equal(prefs.rightRail, true, 'the preference is left as it was');
  // Wide enough, the panel is back beside the page.
  await page.setViewportSize({ width: 1400, height: 820 });
  await expectEventually(() => editor.getAttribute('class'), /\bhas-right\b/);
  assert.equal(await rail.getAttribute('aria-hidden'), 'false');
  assert.deepEqual(s.errors, []);
});

for (const lang of ['uz', 'ru']) {
  test(`criterion names in the Feedback tab are shown whole, in ${lang}`, async (t) => {
    const [doc] = layoutDocuments(lang);
    const { s, page } = await openEditor(t, { doc, lang, viewport: { width: 1280, height: 800 } });
    await page.locator('.side-panel [role="tab"]').nth(2).click();
    const names = page.locator('.fb-criterion-name');
    await names.first().waitFor();
    const cut = await names.evaluateAll((els) => els.filter((el) => el.scrollWidth > el.clientWidth + 1).map((el) => el.textContent));
    assert.deepEqual(cut, []);
    // The longest of them takes two lines rather than losing its end.
    const lines = await names.evaluateAll((els) => Math.max(...els.map((el) => Math.round(el.getBoundingClientRect().height / parseFloat(getComputedStyle(el).lineHeight)))));
    assert.ok(lines >= 2, `the longest name takes ${lines} line(s)`);
    await screenshot(page, `feedback-criteria-${lang}`);
    assert.deepEqual(s.errors, []);
  });
}

test('the word-target notice never covers the line the caret is on', async (t) => {
  // 249 words and a target of 250: the next word reaches it.
  const paragraphs = [words(60), words(60), words(69), words(60)];
  const doc = draft({ content: paragraphs.map((p) => `<p>${p}</p>`).join(''), words: 249, target: 250, templateId: undefined });
  const { s, page } = await openEditor(t, { doc, viewport: { width: 1280, height: 720 } });
  // The caret at the end of the third paragraph, scrolled to the bottom of the view, where a student's line is.
  await page.evaluate(() => {
    const block = document.querySelectorAll('.manuscript p')[2];
    const scroller = document.querySelector('.stage-scroll');
    const range = document.createRange();
    range.selectNodeContents(block);
    range.collapse(false);
    document.querySelector('.manuscript').focus({ preventScroll: true });
    getSelection().removeAllRanges();
    getSelection().addRange(range);
    const caret = range.getClientRects()[0] ?? block.getBoundingClientRect();
    scroller.scrollTop += caret.bottom - scroller.getBoundingClientRect().bottom + 12;
  });
  await page.keyboard.type(' more');
  const toast = page.locator('.toast', { hasText: 'Word target reached — nice.' });
  await toast.waitFor();
  await settled(page);
  const [box, caret] = await Promise.all([
    toast.boundingBox(),
    // The line the caret is on: its glyph box grown to the line's height.
    page.evaluate(() => {
      const r = getSelection().getRangeAt(0).getClientRects()[0];
      const leading = parseFloat(getComputedStyle(document.querySelector('.manuscript')).lineHeight);
      const middle = (r.top + r.bottom) / 2;
      return { top: middle - leading / 2, bottom: middle + leading / 2 };
    }),
  ]);
  const overlap = Math.min(box.y + box.height, caret.bottom) - Math.max(box.y, caret.top);
  assert.ok(overlap <= 0, `the notice (${Math.round(box.y)}–${Math.round(box.y + box.height)}) covers the caret's line (${Math.round(caret.top)}–${Math.round(caret.bottom)})`);
  await screenshot(page, 'target-notice');
  assert.deepEqual(s.errors, []);
});
