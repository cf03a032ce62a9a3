// Dialogs keep the focus inside, close on Escape and on the backdrop; notices keep the newest three.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { sampleLibrary } from './support/sample-library.mjs';
import { previewSession, seedStorage, waitForMark } from './support/preview.mjs';
import { openApp, toastTexts } from './support/shell.mjs';
import { draft, openEditor } from './support/editor.mjs';
import { expectEventually } from '../../support/wait.mjs';

const focused = (page) =>
  page.evaluate(() => {
    const el = document.activeElement;
    return el ? (el.getAttribute('aria-label') ?? el.textContent?.trim() ?? el.tagName) : null;
  });

test('Tab wraps inside an open dialog both ways, Escape closes it and the backdrop does too', async (t) => {
  const { s, page } = await openApp(t);
  const opener = page.getByRole('button', { name: 'New session' }).first();
  await opener.click();
  const dialog = page.getByRole('dialog', { name: 'New writing session' });
  await dialog.waitFor();
  // The current exam's card starts with the focus.
  await page.waitForFunction(() => document.activeElement?.classList.contains('exam-card'));
  assert.match(await focused(page), /^IELTS Academic/);

  await page.getByRole('button', { name: 'Next' }).focus();
  await page.keyboard.press('Tab');
  // In document order the dialog's first control is its close button.
  await expectEventually(() => focused(page), 'Close', { message: 'Tab on the last control goes to the first' });
  await page.keyboard.press('Shift+Tab');
  await expectEventually(() => focused(page), 'Next', { message: 'Shift+Tab on the first goes to the last' });

  await page.keyboard.press('Escape');
  await dialog.waitFor({ state: 'detached' });
  await expectEventually(() => focused(page), 'New session', { message: 'the focus returns to the opener' });

  await opener.click();
  await dialog.waitFor();
  await dialog.click(); // inside: stays
  assert.equal(await dialog.count(), 1);
  await page.mouse.click(12, 400); // the dimmed backdrop
  await dialog.waitFor({ state: 'detached' });
  assert.deepEqual(s.errors, []);
});

test('a fourth notice drops the oldest', async (t) => {
  const { s, page } = await openApp(t, { library: sampleLibrary() });
  await page.getByRole('button', { name: /^Drafts/ }).click();
  await page.getByRole('button', { name: 'More' }).first().click();
  await page.getByRole('menuitem', { name: 'Duplicate' }).click();
  await expectEventually(() => toastTexts(page), ['Draft duplicated']);
  const folder = page.getByRole('button', { name: 'Show folder' });
  for (let i = 0; i < 3; i++) await folder.click();
  await expectEventually(() => toastTexts(page), Array(3).fill('The folder opens in the desktop app.'));
  // Each notice is said once, politely, by the announcer: the shown list is no live region of its own.
  assert.equal(await page.locator('.toasts').getAttribute('aria-live'), null);
  await expectEventually(() => page.locator('.announcer[aria-live="polite"] > p').allTextContents(),
    (texts) => assert.deepEqual(texts.slice(-2), Array(2).fill('The folder opens in the desktop app.')));
  assert.deepEqual(s.errors, []);
});

test('with reduced motion every entrance takes a millisecond', async (t) => {
  const s = await previewSession(t);
  const page = await s.page();
  await seedStorage(page, s.url, { 'writer.prefs.v2': '{"lang":"en","reducedMotion":true}', 'writer.library.v2': sampleLibrary() });
  await page.goto(`${s.url}?nosplash`);
  await waitForMark(page, 'writer:interactive');
  const durations = (selector) =>
    page.locator(selector).first().evaluate((el) => {
      const style = getComputedStyle(el);
      return [style.animationDuration, style.animationDelay];
    });
  assert.deepEqual(await durations('.path-card:nth-child(4)'), ['0.001s', '0s']);
  await page.keyboard.press('Control+k');
  await page.locator('.modal').waitFor();
  assert.deepEqual(await durations('.modal'), ['0.001s', '0s']);
  assert.deepEqual(await durations('.modal-backdrop'), ['0.001s', '0s']);
  await page.keyboard.press('Escape');
  await page.getByRole('button', { name: /^Drafts/ }).click();
  await page.getByRole('button', { name: 'More' }).first().click();
  assert.deepEqual(await durations('.menu-list'), ['0.001s', '0s']);
});

test('a dialog holds the screen beneath still, with no scroll bar of its own, and leaves it scrolled where it was', async (t) => {
  const paragraphs = Array.from({ length: 30 }, (_, i) => `<p>Paragraph ${i + 1} of a long draft that scrolls.</p>`).join('');
  const { s, page } = await openEditor(t, { doc: draft({ content: paragraphs, words: 270, templateId: undefined }) });
  const stage = page.locator('.stage-scroll');
  await stage.evaluate((el) => { el.scrollTop = 400; });
  const overflow = () => stage.evaluate((el) => getComputedStyle(el).overflowY);
  assert.equal(await overflow(), 'auto');

  await page.keyboard.press('Control+k');
  await page.getByRole('dialog', { name: 'Commands' }).waitFor();
  await expectEventually(overflow, 'hidden');
  await page.keyboard.press('Escape');
  await page.getByRole('dialog').waitFor({ state: 'detached' });
  await expectEventually(overflow, 'auto');
  assert.equal(await stage.evaluate((el) => el.scrollTop), 400);
  assert.deepEqual(s.errors, []);
});
