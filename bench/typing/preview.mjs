// The browser preview in Chromium, as the benches use it: a copy of a built interface served locally (a rebuild by
// someone else cannot change files under the running page), the bench's draft opened in the editor, and the bare
// editable element the editor is compared with.
import { cpSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromium } from 'playwright-core';
import { draftContent, libraryText } from './draft.mjs';
import { settle } from './probe.mjs';
import { serve } from './static-server.mjs';

/** The floor: the bench's text in a bare editable element, set as the editor's sheet sets it. */
export const floorMarkup = () =>
  `<div class="manuscript" contenteditable style="width:612px;margin:40px auto;font:19px/1.78 serif">${draftContent()}</div>`;

/** Chromium with a copy of the interface built in `uiDir`, in a profile folder of its own (`profile` names it, which
 * finds its processes); `close` ends both and removes the copies. */
export async function openPreview(uiDir) {
  const ui = mkdtempSync(join(tmpdir(), 'lumora-bench-ui-'));
  cpSync(uiDir, ui, { recursive: true });
  const { url, server } = await serve(ui);
  const profile = mkdtempSync(join(tmpdir(), 'lumora-bench-chromium-'));
  const tidy = () => {
    server.close();
    rmSync(profile, { recursive: true, force: true });
    rmSync(ui, { recursive: true, force: true });
  };
  try {
    const context = await chromium.launchPersistentContext(profile, {
      executablePath: '/usr/bin/chromium',
      headless: true,
      viewport: { width: 1440, height: 900 },
      args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync'],
    });
    return {
      context,
      url,
      profile,
      close: async () => {
        await context.close();
        tidy();
      },
    };
  } catch (error) {
    tidy();
    throw error;
  }
}

/** The floor in the page, once its first frames are out. */
export async function openFloor(page, url) {
  await page.goto(`${url}blank`);
  await page.setContent(floorMarkup());
  await page.evaluate(settle, false);
}

/** The editor on the bench's 5,000-word draft, once opening is over (`settle`); answers what `settle` answers. */
export async function openBenchDraft(page, url) {
  await page.goto(`${url}blank`);
  await page.evaluate((library) => {
    localStorage.setItem('writer.prefs.v2', JSON.stringify({ lang: 'en' }));
    localStorage.setItem('writer.library.v2', library);
  }, libraryText());
  await page.goto(`${url}?nosplash`);
  await page.locator('.continue-card .button-primary').click();
  await page.locator('.manuscript p').nth(24).waitFor();
  return page.evaluate(settle, true);
}
