// The browser preview in Chromium for one test, and what its tests do with a page.
import { mkdirSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { openPreview } from '../../../support/chromium.mjs';
import { STILL_SCREEN } from '../../support/still.mjs';

const ROOT = resolve(dirname(fileURLToPath(import.meta.url)), '../../..');
export const ARTIFACTS = join(ROOT, 'build/e2e-artifacts');

/** One server and one browser profile per test; every test seeds the storage it needs. */
export async function previewSession(t) {
  const { context, url, close } = await openPreview();
  t.after(close);
  const errors = [];
  return {
    url,
    errors,
    async page() {
      const page = await context.newPage();
      page.on('pageerror', (error) => errors.push(error));
      return page;
    },
  };
}

/** Puts keys into the origin's local storage before the page's own scripts run. */
export async function seedStorage(page, url, entries) {
  await page.goto(`${url}blank`);
  await page.evaluate((pairs) => {
    localStorage.clear();
    for (const [key, value] of pairs) localStorage.setItem(key, value);
  }, Object.entries(entries));
}

/** Waits until the screen is at rest: entrances, count-ups and transitions have finished. */
export function settled(page) {
  return page.waitForFunction(STILL_SCREEN);
}

export function waitForMark(page, name) {
  return page.waitForFunction((mark) => performance.getEntriesByName(mark).length > 0, name);
}

export async function screenshot(page, name) {
  mkdirSync(ARTIFACTS, { recursive: true });
  await page.screenshot({ path: join(ARTIFACTS, `${name}.png`) });
}
