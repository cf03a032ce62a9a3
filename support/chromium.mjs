// The browser preview: Debian's Chromium, driven with playwright-core, on a built interface served over loopback.
import { cpSync, existsSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { chromium } from 'playwright-core';
import { serve } from './static-server.mjs';

/** What `npm run build` writes. */
export const builtUi = resolve(import.meta.dirname, '../build/ui');

/** The benchmarks' window, wider than the tests' default: their figures have been taken at this size. */
export const BENCH_VIEWPORT = { width: 1440, height: 900 };

const ARGS = [
  '--headless',
  '--no-sandbox',
  '--disable-gpu',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
];

/**
 * Chromium on the interface built in `ui`, in a fresh profile folder of its own (`profile` names it, which finds
 * its processes): nothing is left over from an earlier run. With `copy`, the files are served from a copy, so that
 * a rebuild by someone else cannot change them under a running page. Answers the browser's `context`, the
 * interface's `url` and a `close` that ends both and removes what they made.
 */
export async function openPreview({ ui = builtUi, copy = false, viewport = { width: 1280, height: 820 } } = {}) {
  if (!existsSync(join(ui, 'index.html'))) throw new Error(`${ui} holds no interface: run \`npm run build\` first`);
  const served = copy ? mkdtempSync(join(tmpdir(), 'lumora-preview-ui-')) : ui;
  if (copy) cpSync(ui, served, { recursive: true });
  const server = await serve(served);
  const profile = mkdtempSync(join(tmpdir(), 'lumora-chromium-'));
  const tidy = async () => {
    await server.close();
    rmSync(profile, { recursive: true, force: true });
    if (copy) rmSync(served, { recursive: true, force: true });
  };
  try {
    const context = await chromium.launchPersistentContext(profile, {
      executablePath: '/usr/bin/chromium',
      headless: true,
      viewport,
      args: ARGS,
    });
    return {
      context,
      url: server.url,
      profile,
      close: async () => {
        await context.close();
        await tidy();
      },
    };
  } catch (error) {
    await tidy();
    throw error;
  }
}
