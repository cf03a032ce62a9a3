// Printing a draft in the desktop program: Ctrl P (real X keys) opens the system print dialog over the window, and
// what goes to the printer is the draft's print view alone. The dialog's own printer here is GTK's "Print to File",
// which writes ~/Documents/output.pdf; pdftotext reads it back.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { copyFileSync, existsSync, mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { By, Key } from 'selenium-webdriver';
import { artifactsDir, first } from '../../support/desktop.mjs';
import { waitFor } from '../../support/wait.mjs';
import { draft, launchWith, openDraft, recordToasts, recordedToasts, type } from './support/drafts.mjs';
import { focusWindow, xdo } from './support/window-manager.mjs';

const CONTENT =
  '<p>Neighbourhoods shape how people live together.</p>' +
  '<p data-label="Body 2" data-hint="Your second reason, developed the same way."><br></p>' +
  '<p>A mahalla keeps its elders close.</p>';

/** Every visible window of the program, whatever its title. */
const programWindows = (app) => {
  try {
    return execFileSync('xdotool', ['search', '--onlyvisible', '--pid', String(app.pid), '--name', '.'], { encoding: 'utf8' })
      .split('\n').filter(Boolean);
  } catch {
    return []; // none
  }
};
const shown = (app, id) => programWindows(app).includes(id);

/** The program's window other than the main one: the print dialog. */
const dialogOf = (app, main) =>
  waitFor(() => programWindows(app).find((id) => id !== main), { timeout: 30000, what: 'the print dialog' });

async function pressCtrlP(app, main) {
  await focusWindow(main);
  xdo('key', '--clearmodifiers', 'ctrl+p');
  return dialogOf(app, main);
}

/**
 * Into the dialog's printer list, onto "Print to File", then Print. GTK fills the list once its print backends have
 * answered, so until the dialog goes the keys are pressed again (on a list of one, Down stays on its row).
 */
async function printToFile(app, dialog) {
  await focusWindow(dialog);
  xdo('key', 'Tab');
  await waitFor(async () => {
    if (!shown(app, dialog)) return true;
    await focusWindow(dialog);
    xdo('key', 'Down');
    xdo('key', 'Return');
    return false;
  }, { timeout: 30000, step: 1000, what: 'the dialog to print' });
}

const pdfText = (file) => {
  try {
    return execFileSync('pdftotext', ['-layout', file, '-'], { encoding: 'utf8' });
  } catch {
    return null; // still being written
  }
};

/** How light the first page is, from 0 (black) to 1 (white). */
const pageLightness = (file) => {
  const png = `${file}-page`;
  execFileSync('pdftoppm', ['-png', '-r', '40', '-f', '1', '-l', '1', '-singlefile', file, png]);
  return Number(execFileSync('convert', [`${png}.png`, '-colorspace', 'Gray', '-format', '%[fx:mean]', 'info:'], { encoding: 'utf8' }));
};

for (const theme of ['light', 'dark']) test(`Ctrl P prints the draft as it stands, on white paper in the ${theme} theme: title, task, question and text, nothing of the screen`, async (t) => {
  const app = await launchWith([draft({ id: 'p1', title: 'Neighbours', prompt: 'Is the mahalla still the heart of city life?', content: CONTENT })]);
  t.after(() => app.stop());
  const { driver } = app;
  const [main] = app.windows();
  const themeShown = () => driver.executeScript('return document.documentElement.dataset.theme');
  if ((await themeShown()) !== theme) await (await first(driver, By.css(`button[aria-label="${theme === 'dark' ? 'Dark theme' : 'Light theme'}"]`))).click();
  await waitFor(async () => (await themeShown()) === theme, { what: `the ${theme} theme` });
  await openDraft(driver, 'Neighbours');
  await driver.executeScript(`
    const last = document.querySelector('.manuscript').lastElementChild;
    const range = document.createRange();
    range.selectNodeContents(last);
    range.collapse(false);
    getSelection().removeAllRanges();
    getSelection().addRange(range);
    document.querySelector('.manuscript').focus();`);
  // Typed just before printing, before any autosave: the print has it.
  await type(driver, Key.END, ' Typed before printing.');

  const dialog = await pressCtrlP(app, main);
  // The print view is in the page while the dialog is up.
  assert.equal(await driver.executeScript('return document.querySelector(".print-view")?.dataset.doc ?? null'), 'p1');
  await printToFile(app, dialog);

  const file = join(app.home.documents, 'output.pdf');
  const text = await waitFor(() => existsSync(file) && pdfText(file)?.includes('Typed before printing.') && pdfText(file),
    { timeout: 30000, what: 'the printed PDF' });
  mkdirSync(artifactsDir, { recursive: true });
  copyFileSync(file, join(artifactsDir, `print-${theme}.pdf`));
  assert.ok(pageLightness(join(artifactsDir, `print-${theme}.pdf`)) > 0.9, 'the page is not white paper');
  for (const expected of ['Neighbours', 'IELTS Academic', 'Is the mahalla still the heart of city life?',
    'Neighbourhoods shape how people live together.', 'A mahalla keeps its elders close. Typed before printing.']) {
    assert.ok(text.includes(expected), `the print lacks ${JSON.stringify(expected)}:\n${text}`);
  }
  assert.match(text.replace(/\s+/g, ''), /QUESTION/i);
  // Neither the editor's hints nor anything around the page.
  for (const absent of ['Your second reason', 'Body 2', 'Assess', 'Drafts', 'Lumora Writer']) {
    assert.ok(!text.includes(absent), `the print shows ${JSON.stringify(absent)}:\n${text}`);
  }
  await waitFor(() => driver.executeScript('return !document.querySelector(".print-view")'), { what: 'the print view to go' });
  assert.doesNotMatch(app.log(), /CRITICAL/);
});

test('Escape in the print dialog prints nothing and says nothing', async (t) => {
  const app = await launchWith([draft({ id: 'p2', title: 'Unprinted', content: CONTENT })]);
  t.after(() => app.stop());
  const { driver } = app;
  const [main] = app.windows();
  await openDraft(driver, 'Unprinted');
  await recordToasts(driver);
  const dialog = await pressCtrlP(app, main);
  await focusWindow(dialog);
  xdo('key', 'Escape');
  await waitFor(() => !shown(app, dialog), { what: 'the dialog to close' });
  await waitFor(() => driver.executeScript('return !document.querySelector(".print-view")'), { what: 'the print view to go' });
  assert.deepEqual(await recordedToasts(driver), []);
  assert.equal(existsSync(join(app.home.documents, 'output.pdf')), false);
  // Printing again works: the first print's dialog was let go.
  const again = await pressCtrlP(app, main);
  await focusWindow(again);
  xdo('key', 'Escape');
  await waitFor(() => !shown(app, again), { what: 'the second dialog to close' });
});
