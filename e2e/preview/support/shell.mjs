// Opens the interface in browser preview with chosen preferences and, when given, a library.
import { previewSession, seedStorage, waitForMark } from './preview.mjs';

export async function openApp(t, { lang = 'en', theme = 'light', library = null, viewport = null } = {}) {
  const s = await previewSession(t);
  const page = await s.page();
  if (viewport) await page.setViewportSize(viewport);
  const entries = { 'writer.prefs.v2': JSON.stringify({ lang, theme }) };
  if (library) entries['writer.library.v2'] = library;
  await seedStorage(page, s.url, entries);
  await page.goto(`${s.url}?nosplash`);
  await waitForMark(page, 'writer:interactive');
  return { s, page };
}

/** The library as last saved to browser storage. */
export async function storedLibrary(page) {
  return JSON.parse((await page.evaluate(() => localStorage.getItem('writer.library.v2'))) ?? 'null');
}

export const toastTexts = (page) => page.locator('.toast .toast-message').allTextContents();
