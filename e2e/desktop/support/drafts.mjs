// A program started on a seeded library, in English, and small helpers for
// driving its editor through WebKitWebDriver.
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { By } from 'selenium-webdriver';
import { draft } from '../../fixtures/drafts.mjs';
import { STILL_SCREEN } from '../../support/still.mjs';
import { waitFor } from '../../../support/wait.mjs';
import { chooseEnglish, first, makeHome, startApp } from '../../../support/desktop.mjs';

export { draft };

export const libraryPath = (home) => join(home.data, 'writer-library.json');
export const storedLibrary = (home) => JSON.parse(readFileSync(libraryPath(home), 'utf8'));

/**
 * Starts the program on a library holding `documents` and waits for the splash to end; with `english`, also for the
 * home screen, switched to English. Given a `home` and no documents, starts again on what an earlier run left there.
 */
export async function launchWith(documents, { args = [], english = true, env = {}, home = makeHome() } = {}) {
  mkdirSync(home.data, { recursive: true });
  if (documents) writeFileSync(libraryPath(home), JSON.stringify({ format: 'writer.library', version: 2, documents, activity: {} }));
  const app = await startApp({ home, args, env });
  try {
    await waitFor(() => app.windows().length > 0, { timeout: 30000 });
    await waitFor(() => app.driver.executeScript("return !document.getElementById('splash')"), { timeout: 30000 });
    await app.driver.manage().setTimeouts({ script: 90000 });
    if (!english) return app;
    await chooseEnglish(app.driver);
    return app;
  } catch (error) {
    await app.stop();
    throw error;
  }
}

export const byText = (text) => By.xpath(`//*[normalize-space()=${JSON.stringify(text)}]`);

/** From the home screen, opens the recent draft titled `title` in the editor. */
export async function openDraft(driver, title) {
  const row = await first(driver, By.xpath(`//button[contains(@class, 'list-row')][.//*[text()=${JSON.stringify(title)}]]`));
  await row.click();
  await waitFor(() => driver.executeScript(
    'const el = document.querySelector(".manuscript"); return !!el && el.getAttribute("aria-label") === arguments[0] && !!el.firstElementChild;',
    title), { timeout: 40000 });
}

/** Back to the home screen from the editor. */
export async function leaveEditor(driver) {
  await (await first(driver, By.css('.editor-back'))).click();
  await first(driver, By.css('.home-page'));
}

/** Puts the caret at the end (or start) of the n-th block and lets the selection change reach the editor. */
export function caretInBlock(driver, index, atEnd = true) {
  return driver.executeAsyncScript(
    `const [i, end, done] = arguments;
     const el = document.querySelector('.manuscript');
     const block = el.querySelectorAll('p, h2, h3, blockquote, li')[i];
     el.focus();
     const range = document.createRange();
     range.selectNodeContents(block);
     range.collapse(!end);
     getSelection().removeAllRanges();
     getSelection().addRange(range);
     requestAnimationFrame(() => setTimeout(done, 0));`,
    index, atEnd);
}

/** Each block's attributes and text, with the hint drawn in its place ('none' when none). */
export function blocks(driver) {
  return driver.executeScript(
    `return [...document.querySelectorAll('.manuscript > *')].map((el) => {
       const c = getComputedStyle(el, '::before').content;
       return {
         tag: el.tagName.toLowerCase(),
         label: el.getAttribute('data-label'),
         hint: el.hasAttribute('data-hint'),
         empty: el.hasAttribute('data-empty'),
         text: el.textContent,
         shown: c === '""' || c === '' || c === 'normal' ? 'none' : c,
       };
     });`);
}

/** Keys typed as a person would, into whatever holds the focus. */
export async function type(driver, ...keys) {
  await driver.actions().sendKeys(...keys).perform();
  // One frame for the input handler's measure.
  await driver.executeAsyncScript('const done = arguments[0]; requestAnimationFrame(() => setTimeout(done, 0));');
}

/** Waits until the screen is at rest (for screenshots): entrances, count-ups and transitions have finished. */
export const settled = (driver) => waitFor(() => driver.executeScript(`return ${STILL_SCREEN}`), { what: 'a still screen' });

/** A key pressed with `modifiers` held, e.g. press(driver, [Key.CONTROL], 's'). */
export async function press(driver, modifiers, key) {
  let actions = driver.actions();
  for (const modifier of modifiers) actions = actions.keyDown(modifier);
  actions = actions.sendKeys(key);
  for (const modifier of [...modifiers].reverse()) actions = actions.keyUp(modifier);
  await actions.perform();
  await driver.executeAsyncScript('const done = arguments[0]; requestAnimationFrame(() => setTimeout(done, 0));');
}

/** Collects the notices shown from now on (not those already on screen), including those already gone. */
export function recordToasts(driver) {
  return driver.executeScript(`
    window.__toasts = [];
    const seen = new WeakSet(document.querySelectorAll('.toast .toast-message'));
    window.__toastObserver?.disconnect();
    window.__toastObserver = new MutationObserver(() => {
      for (const el of document.querySelectorAll('.toast .toast-message')) {
        if (seen.has(el)) continue;
        seen.add(el);
        window.__toasts.push({ tone: el.closest('.toast').className.replace(/^toast\\s+toast-/, ''), text: el.textContent });
      }
    });
    window.__toastObserver.observe(document.body, { childList: true, subtree: true });`);
}

export const recordedToasts = (driver) => driver.executeScript('return window.__toasts');

export const waitForToast = (driver, text, timeout = 20000) =>
  waitFor(async () => (await recordedToasts(driver)).find((toast) => toast.text === text), { timeout });
