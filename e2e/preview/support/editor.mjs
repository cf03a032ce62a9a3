// Opens one seeded draft in the editor in browser preview, and small helpers for driving the manuscript.
import { draft } from '../../fixtures/drafts.mjs';
import { previewSession, seedStorage, waitForMark } from './preview.mjs';

export { draft };

export function libraryText(documents) {
  return JSON.stringify({ format: 'writer.library', version: 2, savedAt: new Date().toISOString(), documents, activity: {} });
}

/** The app with `doc` as its newest draft (`others` after it), opened in the editor from the home screen. */
export async function openEditor(t, { doc = draft(), others = [], lang = 'en', theme = 'light', prefs = {}, viewport = null, beforeLoad = null } = {}) {
  const s = await previewSession(t);
  const page = await s.page();
  if (viewport) await page.setViewportSize(viewport);
  await seedStorage(page, s.url, {
    'writer.prefs.v2': JSON.stringify({ lang, theme, ...prefs }),
    'writer.library.v2': libraryText([doc, ...others]),
  });
  if (beforeLoad) await page.addInitScript(beforeLoad);
  await page.goto(`${s.url}?nosplash`);
  await waitForMark(page, 'writer:interactive');
  await page.locator('.continue-card .button-primary').click();
  await page.locator('.manuscript p').first().waitFor();
  return { s, page };
}

/** Puts the caret at the end (or start) of the n-th block of the manuscript. */
export function caretInBlock(page, index, atEnd = true) {
  return page.evaluate(
    ([i, end]) => {
      const el = document.querySelector('.manuscript');
      const block = el.querySelectorAll('p, h2, h3, blockquote, li')[i];
      el.focus();
      const range = document.createRange();
      range.selectNodeContents(block);
      range.collapse(!end);
      getSelection().removeAllRanges();
      getSelection().addRange(range);
      // Let the selection change reach the editor before any key, as it would for a person.
      return new Promise((done) => requestAnimationFrame(() => setTimeout(done, 0)));
    },
    [index, atEnd],
  );
}

/** Each block's attributes and text, as the student's page holds them now. */
export function blocks(page) {
  return page.$$eval('.manuscript > *', (els) =>
    els.map((el) => ({
      tag: el.tagName.toLowerCase(),
      label: el.getAttribute('data-label'),
      hint: el.hasAttribute('data-hint'),
      empty: el.hasAttribute('data-empty'),
      text: el.textContent,
      // The hint drawn in place of the text, or 'none' (the active block's bar draws an empty string).
      shown: ((c) => (c === '""' ? 'none' : c))(getComputedStyle(el, '::before').content),
    })),
  );
}

/** The draft as last saved to browser storage. */
export async function storedDraft(page, id = 'draft-e2e') {
  const text = await page.evaluate(() => localStorage.getItem('writer.library.v2'));
  return JSON.parse(text).documents.find((d) => d.id === id);
}

/** Collects every notice shown from now on, including those already gone. */
export function recordToasts(page) {
  return page.evaluate(() => {
    window.__toasts = [];
    const seen = new WeakSet();
    const grab = () => {
      for (const el of document.querySelectorAll('.toast .toast-message')) {
        if (seen.has(el)) continue;
        seen.add(el);
        window.__toasts.push(el.textContent);
      }
    };
    grab();
    new MutationObserver(grab).observe(document.body, { childList: true, subtree: true });
  });
}

export const recordedToasts = (page) => page.evaluate(() => window.__toasts);
