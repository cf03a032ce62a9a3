// The typing bench's pages in the browser preview: the bench's draft opened in the editor, and the bare editable
// element the editor is compared with.
import { draftContent, libraryText } from '../draft.mjs';
import { settle } from './probe.mjs';

/** The floor: the bench's text in a bare editable element, set as the editor's sheet sets it. */
export const floorMarkup = () =>
  `<div class="manuscript" contenteditable style="width:612px;margin:40px auto;font:19px/1.78 serif">${draftContent()}</div>`;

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
