// Start-up in an ordinary browser: what the pre-paint script decides before any module runs, the splash and its skip,
// and how early the desktop window is asked to show.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { previewSession, screenshot, seedStorage, waitForMark } from './support/preview.mjs';
import { expectEventually } from '../../support/wait.mjs';

const MODULE = '**/assets/index-*.js';

/** What the page shows when only the inline scripts have run. */
async function beforeModule(page, url, path = '') {
  await page.route(MODULE, (route) => route.abort());
  await page.goto(url + path);
  await page.waitForSelector('#splash', { state: 'attached' });
  return page.evaluate(() => {
    const root = document.documentElement;
    const splash = document.getElementById('splash');
    return {
      theme: root.getAttribute('data-theme'),
      lang: root.getAttribute('lang'),
      motion: root.getAttribute('data-motion'),
      splashing: root.classList.contains('splashing'),
      splashClass: splash.className,
      splashShown: getComputedStyle(splash).display !== 'none',
      hint: splash.querySelector('.lm-skip').textContent,
      record: window.__splash,
      background: getComputedStyle(document.body).backgroundColor,
    };
  });
}

test('theme, language and motion are applied by the pre-paint script alone', async (t) => {
  const s = await previewSession(t);
  const cases = [
    {
      prefs: { theme: 'dark', lang: 'ru', reducedMotion: true },
      media: { colorScheme: 'light', reducedMotion: 'no-preference' },
      expect: { theme: 'dark', lang: 'ru', motion: 'reduced', reduced: true, hint: '', variant: 'lm-still' },
    },
    {
      prefs: { theme: 'sepia', lang: 'de' },
      media: { colorScheme: 'dark', reducedMotion: 'no-preference' },
      expect: { theme: 'dark', lang: 'uz', motion: null, reduced: false, hint: 'Oʻtkazib yuborish uchun istalgan tugmani bosing', variant: 'lm-play' },
    },
    {
      prefs: { theme: 'system', lang: 'en' },
      media: { colorScheme: 'light', reducedMotion: 'reduce' },
      expect: { theme: 'light', lang: 'en', motion: null, reduced: true, hint: '', variant: 'lm-still' },
    },
    {
      prefs: null,
      media: { colorScheme: 'light', reducedMotion: 'no-preference' },
      expect: { theme: 'light', lang: 'uz', motion: null, reduced: false, hint: 'Oʻtkazib yuborish uchun istalgan tugmani bosing', variant: 'lm-play' },
    },
  ];
  for (const c of cases) {
    const page = await s.page();
    await page.emulateMedia(c.media);
    await seedStorage(page, s.url, c.prefs ? { 'writer.prefs.v2': JSON.stringify(c.prefs) } : { 'writer.prefs.v2': '{not json' });
    const seen = await beforeModule(page, s.url);
    const label = JSON.stringify(c.prefs);
    assert.equal(seen.theme, c.expect.theme, label);
    assert.equal(seen.lang, c.expect.lang, label);
    assert.equal(seen.motion, c.expect.motion, label);
    assert.equal(seen.record.reduced, c.expect.reduced, label);
    assert.equal(seen.record.skip, false, label);
    assert.equal(seen.hint, c.expect.hint, label);
    assert.ok(seen.splashClass.includes(c.expect.variant), label);
    assert.equal(seen.splashing, true, label);
    assert.equal(seen.background, 'rgb(20, 18, 16)', label);
    await page.close();
  }
});

test('nosplash shows the interface with neither splash nor entrance', async (t) => {
  const s = await previewSession(t);
  const page = await s.page();
  await seedStorage(page, s.url, {});
  const seen = await beforeModule(page, s.url, '?lang=x&nosplash');
  assert.equal(seen.record.skip, true);
  assert.equal(seen.splashing, false);
  assert.equal(seen.splashShown, false);

  await page.unroute(MODULE);
  await page.goto(`${s.url}?nosplash`);
  await waitForMark(page, 'writer:splash-end');
  const after = await page.evaluate(() => ({
    classes: document.documentElement.className,
    splash: document.getElementById('splash') !== null,
    rendered: document.getElementById('root').childElementCount > 0,
  }));
  assert.deepEqual(after, { classes: '', splash: false, rendered: true });
  assert.deepEqual(s.errors, []);
});

test('a key pressed while the interface loads ends the splash as soon as it has rendered', async (t) => {
  const s = await previewSession(t);
  const page = await s.page();
  await seedStorage(page, s.url, { 'writer.prefs.v2': '{"lang":"en","theme":"dark"}' });
  await page.addInitScript(() => {
    new PerformanceObserver((list) => {
      for (const entry of list.getEntries()) {
        if (entry.name === 'writer:interactive') window.__splashingAtInteractive = document.documentElement.classList.contains('splashing');
      }
    }).observe({ type: 'mark' });
  });
  let release;
  const held = new Promise((resolve) => (release = resolve));
  await page.route(MODULE, async (route) => {
    await held;
    await route.continue();
  });
  await page.goto(s.url, { waitUntil: 'commit' });
  await page.waitForSelector('#splash.lm-play');
  await screenshot(page, 'preview-splash');
  await page.keyboard.press('Space');
  await expectEventually(() => page.evaluate(() => window.__splash.skipped), true);
  release();

  await waitForMark(page, 'writer:splash-end');
  assert.equal(await page.evaluate(() => window.__splashingAtInteractive), false);
  assert.equal(await page.evaluate(() => document.documentElement.classList.contains('app-in')), true);
  await page.waitForFunction(() => document.getElementById('splash') === null);
  assert.deepEqual(s.errors, []);
});

test('the desktop window is asked to show before the page below the head has loaded', async (t) => {
  const s = await previewSession(t);
  const page = await s.page();
  // A stand-in for the desktop host: it notes what the page had when each command came, and never answers.
  await page.addInitScript(() => {
    window.__calls = [];
    window.lumoraHost = {
      invoke: (name) => {
        window.__calls.push({ name, body: document.body !== null, stylesheets: document.styleSheets.length });
        return new Promise(() => {});
      },
    };
  });
  await page.route(MODULE, (route) => route.abort());
  await page.goto(s.url);
  await page.waitForSelector('#splash', { state: 'attached' });
  const [first] = await page.evaluate(() => window.__calls);
  assert.deepEqual(first, { name: 'app_ready', body: false, stylesheets: 0 });
});
