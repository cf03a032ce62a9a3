// Every framed screen and the set-up's three steps in both themes and all three languages: kept as pictures to
// look at, and checked for text that spills out of its box.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { previewSession, screenshot, seedStorage, settled, waitForMark } from './support/preview.mjs';
import { sampleLibrary } from './support/sample-library.mjs';

const THEMES = { light: 'paper', dark: 'espresso' };

/** Buttons, chips and headings whose content is wider than they are, and a page or dialog that scrolls sideways. */
function spills() {
  const out = [];
  for (const el of document.querySelectorAll('button, .chip, h1, h2, .badge, .nav-badge, kbd')) {
    if (el.closest('[aria-hidden="true"]') || !el.getClientRects().length) continue;
    if (el.scrollWidth > el.clientWidth + 1) out.push(`${el.tagName.toLowerCase()}: ${el.textContent.trim().slice(0, 40)}`);
  }
  for (const el of document.querySelectorAll('.screen, .setup-body, .modal')) {
    if (el.scrollWidth > el.clientWidth + 1) out.push(`${el.className} scrolls sideways`);
  }
  return out;
}

/** Waits until the sidebar's `n`-th screen is the one shown. */
const onScreen = (page, n) => page.locator('.sidebar .nav-item').nth(n).and(page.locator('[aria-current="page"]')).waitFor();

async function shoot(page, name) {
  await settled(page);
  assert.deepEqual(await page.evaluate(spills), [], name);
  await screenshot(page, name);
}

for (const lang of ['en', 'ru', 'uz']) {
  test(`framed screens and the set-up in ${lang}, Paper and Espresso`, async (t) => {
    const s = await previewSession(t);
    const page = await s.page();
    for (const theme of ['light', 'dark']) {
      const tag = `${lang}-${THEMES[theme]}`;
      const prefs = JSON.stringify({ lang, theme });
      await seedStorage(page, s.url, { 'writer.prefs.v2': prefs });
      await page.goto(`${s.url}?nosplash`);
      await waitForMark(page, 'writer:interactive');
      await shoot(page, `shell-home-empty-${tag}`);

      const nav = page.locator('.sidebar .nav-item');
      const dialog = page.locator('.modal.setup');
      // The set-up's step, by its number in the step list.
      const step = (n) => dialog.locator('.setup-step.current .setup-step-mark', { hasText: String(n) }).waitFor();
      await page.locator('.new-session').click();
      await step(1);
      await shoot(page, `shell-setup-test-${tag}`);
      await dialog.locator('.setup-foot .button-primary').click();
      await step(2);
      await shoot(page, `shell-setup-format-${tag}`);
      await dialog.locator('.setup-foot .button-primary').click();
      await step(3);
      await shoot(page, `shell-setup-session-${tag}`);
      await page.keyboard.press('Escape');
      await dialog.waitFor({ state: 'detached' });

      await seedStorage(page, s.url, { 'writer.prefs.v2': prefs, 'writer.library.v2': sampleLibrary() });
      await page.goto(`${s.url}?nosplash`);
      await waitForMark(page, 'writer:interactive');
      await shoot(page, `shell-home-${tag}`);
      await page.locator('.screen').evaluate((el) => el.scrollTo(0, el.scrollHeight));
      await shoot(page, `shell-home-lower-${tag}`);
      await nav.nth(1).click();
      await onScreen(page, 1);
      await shoot(page, `shell-drafts-${tag}`);
      await nav.nth(2).click();
      await onScreen(page, 2);
      await shoot(page, `shell-structures-${tag}`);
      await nav.nth(4).click();
      await page.locator('.about-page').waitFor();
      await shoot(page, `shell-about-${tag}`);
    }
    assert.deepEqual(s.errors, []);
  });
}

test('the narrow frame keeps the sidebar\'s texts whole in Uzbek', async (t) => {
  const s = await previewSession(t);
  const page = await s.page();
  await page.setViewportSize({ width: 1024, height: 720 });
  await seedStorage(page, s.url, { 'writer.prefs.v2': '{"lang":"uz"}', 'writer.library.v2': sampleLibrary() });
  await page.goto(`${s.url}?nosplash`);
  await waitForMark(page, 'writer:interactive');
  assert.equal(await page.locator('.sidebar').evaluate((el) => el.getBoundingClientRect().width), 220);
  await shoot(page, 'shell-home-narrow-uz-paper');
  await page.locator('.sidebar .nav-item').nth(1).click();
  await onScreen(page, 1);
  await shoot(page, 'shell-drafts-narrow-uz-paper');
});
