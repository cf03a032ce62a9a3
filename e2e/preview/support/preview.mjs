// Serves the built interface from 127.0.0.1 and drives Debian's Chromium with playwright-core.
import { createServer } from 'node:http';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, extname, join, normalize, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

import { STILL_SCREEN } from '../../support/still.mjs';

export { expectEventually, waitFor } from '../../support/wait.mjs';

const ROOT = resolve(dirname(fileURLToPath(import.meta.url)), '../../..');
const UI = join(ROOT, 'build/ui');
export const ARTIFACTS = join(ROOT, 'build/e2e-artifacts');

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.woff2': 'font/woff2',
  '.svg': 'image/svg+xml',
  '.wasm': 'application/wasm',
};

export function serveUi() {
  if (!existsSync(join(UI, 'index.html'))) throw new Error('build/ui is missing: run `npm run build` first');
  const server = createServer((req, res) => {
    const path = decodeURIComponent(new URL(req.url ?? '/', 'http://x').pathname);
    if (path === '/blank') {
      // A page of the same origin that runs none of the interface, for seeding storage.
      res.writeHead(200, { 'content-type': 'text/html' }).end('<!doctype html><title>blank</title>');
      return;
    }
    const file = normalize(join(UI, path === '/' ? 'index.html' : path));
    if (!file.startsWith(UI) || !existsSync(file)) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { 'content-type': TYPES[extname(file)] ?? 'application/octet-stream' });
    res.end(readFileSync(file));
  });
  return new Promise((done) => {
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      done({ url: `http://127.0.0.1:${port}/`, close: () => new Promise((r) => server.close(r)) });
    });
  });
}

/** A fresh profile each time: nothing is left over from an earlier run. */
export async function launch() {
  const profile = mkdtempSync(join(tmpdir(), 'lumora-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: '/usr/bin/chromium',
    headless: true,
    viewport: { width: 1280, height: 820 },
    args: [
      '--headless',
      '--no-sandbox',
      '--disable-gpu',
      '--disable-quic',
      '--no-first-run',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
    ],
  });
  return {
    context,
    close: async () => {
      await context.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

/** One server and one browser profile per test; every test seeds the storage it needs. */
export async function previewSession(t) {
  const server = await serveUi();
  const { context, close } = await launch();
  t.after(async () => {
    await close();
    await server.close();
  });
  const errors = [];
  return {
    url: server.url,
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
