// Files in the real program: every export the dialog offers, saved through the
// native GTK save dialog and read back from disk; Save as .writer linking the
// draft to its file; opening through the native open dialog; a .writer file
// named on the command line.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, truncateSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { By, Key } from 'selenium-webdriver';
import { dialogWindow, typeIntoDialog } from './support/dialogs.mjs';
import { caretInBlock, launchWith, leaveEditor, openDraft, press, recordToasts, recordedToasts, settled, storedLibrary, type, waitForToast } from './support/drafts.mjs';
import { waitFor } from '../../support/wait.mjs';
import { first } from '../../support/desktop.mjs';

const NOW = Date.now();
const TEXT = 'Technology has changed how students learn.\n\nTeachers say a classroom still gives structure that a screen cannot.';
const PROMPT = 'Has technology made learning easier?';

function essay(id, title, assessments = []) {
  return {
    id, title, exam: 'ielts_academic', task: 'task2', prompt: PROMPT,
    content: TEXT.split('\n\n').map((p) => `<p>${p}</p>`).join(''), notes: 'Plan', target: 250, timerMinutes: 0,
    timeSpent: 0, words: 17, createdAt: NOW, updatedAt: NOW, assessments, pending: null,
  };
}

const RESULT = {
  mode: 'full',
  overall: { scale: 'ielts_band', band: 6.5, summary: 'A clear position; the range of words holds the band back.' },
  criteria: [{ key: 'task_response', score: 7, max: 9, summary: 'Addresses the task.', strengths: ['Clear'], improvements: [] }],
  word_count: { count: 17, minimum: 250, ok: false },
  issues: [
    { quote: 'a screen cannot', type: 'grammar', suggestion: 'a screen cannot give' },
    { quote: 'has changed', type: 'vocabulary', suggestion: 'has transformed' },
  ],
  rewrites: [],
  next_steps: ['Write more.'],
  band_up: null,
  created_at: new Date(NOW).toISOString(),
};
const ASSESSMENT = {
  id: 'a1', clientRef: 'r1', createdAt: RESULT.created_at, mode: 'full', exam: 'ielts_academic', task: 'task2',
  feedbackLanguage: 'en', text: TEXT, wordCount: 17, result: RESULT,
};

const pdfText = (path) => execFileSync('pdftotext', ['-layout', path, '-'], { encoding: 'utf8' });

// What each export must be on disk. `check` gets the path and the file's text.
const EXPORTS = [
  {
    format: 'pdf', name: 'PDF', ext: 'pdf',
    check(path) {
      execFileSync('qpdf', ['--check', path]);
      const text = pdfText(path);
      assert.match(text, /Assessed essay/);
      assert.match(text, /Technology has changed how students learn\./);
      assert.match(text, /Page 1 of 1/);
      assert.doesNotMatch(text, /Writing assessment/);
    },
  },
  {
    format: 'pdf-report', name: 'PDF with assessment', ext: 'pdf',
    check(path) {
      execFileSync('qpdf', ['--check', path]);
      const text = pdfText(path);
      assert.match(text, /Writing assessment/);
      assert.match(text, /A clear position; the range of words holds the band back\./);
      assert.match(text, /1\s+VOCABULARY/);
      assert.match(text, /has transformed/);
      const fonts = execFileSync('pdffonts', [path], { encoding: 'utf8' }).trim().split('\n').slice(2);
      assert.ok(fonts.length > 0 && fonts.every((row) => /^[A-Z]{6}\+/.test(row)), `embedded as subsets:\n${fonts.join('\n')}`);
    },
  },
  {
    format: 'writer', name: 'Lumora Writer file (.writer)', ext: 'writer',
    check(path, text) {
      const manuscript = JSON.parse(text);
      assert.deepEqual(Object.keys(manuscript), ['format', 'version', 'exportedAt', 'document']);
      assert.equal(manuscript.format, 'writer.manuscript');
      assert.equal(manuscript.version, 2);
      assert.equal(text, JSON.stringify(manuscript, null, 2), 'two-space indentation, no final line break');
      const { document: doc } = manuscript;
      assert.equal(doc.title, 'Assessed essay');
      assert.equal(doc.prompt, PROMPT);
      assert.equal(doc.content, '<p>Technology has changed how students learn.</p><p>Teachers say a classroom still gives structure that a screen cannot.</p>');
      assert.deepEqual(doc.assessments.map((a) => a.id), ['a1']);
      assert.equal('filePath' in doc || 'pending' in doc, false);
    },
  },
  {
    format: 'html', name: 'Web page (.html)', ext: 'html',
    async check(path, text, driver) {
      assert.match(text, /^<!doctype html>\n<html lang="en">/);
      assert.match(text, /<\/html>$/);
      // Read back by the engine's own HTML parser.
      const page = await driver.executeScript(
        `const doc = new DOMParser().parseFromString(arguments[0], 'text/html');
         return {
           title: doc.title, h1: doc.querySelector('header h1')?.textContent,
           prompt: doc.querySelector('section.prompt p')?.textContent,
           paragraphs: [...doc.querySelectorAll('article p')].map((p) => p.textContent),
           footer: doc.querySelector('footer')?.textContent,
           scripts: doc.querySelectorAll('script').length,
         };`, text);
      assert.deepEqual(page, {
        title: 'Assessed essay', h1: 'Assessed essay', prompt: PROMPT, paragraphs: TEXT.split('\n\n'),
        footer: 'Made with Lumora Writer', scripts: 0,
      });
    },
  },
  {
    format: 'txt', name: 'Plain text (.txt)', ext: 'txt',
    check(path, text) {
      assert.equal(text, `Assessed essay\nIELTS Academic · Task 2\n\nQuestion: ${PROMPT}\n\n${TEXT}\n\nNotes:\nPlan\n`);
    },
  },
];

let app;
let driver;
before(async () => {
  // One program for the exports and the save-as: a start costs seconds.
  app = await launchWith([essay('d-report', 'Assessed essay', [ASSESSMENT]), essay('d-plain', 'Plain essay')]);
  driver = app.driver;
});
after(() => app?.stop());

const exportFolder = () => join(app.home.documents, 'Lumora Writer');

/** Saves through the native dialog titled `title` under `name` in the export folder; the file's path. */
async function answerSaveDialog(title, name) {
  const dialog = await waitFor(() => dialogWindow(app.pid, title), { timeout: 90000 });
  // The suggestion is selected up to its extension; replace the whole name.
  typeIntoDialog(dialog, [{ key: 'ctrl+a' }, { type: name }, { key: 'Return' }]);
  await waitFor(() => !dialogWindow(app.pid, title), { timeout: 20000 });
}

async function openExportDialog() {
  await (await first(driver, By.css('.editor-bar .menu-button'))).click();
  await (await first(driver, By.xpath("//*[@role='menuitem'][normalize-space()='Export…']"))).click();
  return first(driver, By.css('.export-dialog'));
}

test('each format of the export dialog is saved through the native dialog and reads back from disk', async (t) => {
  await openDraft(driver, 'Assessed essay');
  t.after(() => leaveEditor(driver));
  await openExportDialog();
  const names = await driver.executeScript("return [...document.querySelectorAll('.export-row-name')].map((el) => el.textContent)");
  assert.deepEqual(names, EXPORTS.map((e) => e.name));
  await settled(driver);
  await app.screenshot('desktop-export-dialog');

  for (const { format, ext, check } of EXPORTS) {
    if (!(await driver.findElements(By.css('.export-dialog'))).length) await openExportDialog();
    await recordToasts(driver);
    await (await first(driver, By.css(`.export-row[data-format="${format}"]`))).click();
    const file = `e2e-${format}.${ext}`;
    await answerSaveDialog('Export a copy', `e2e-${format}`);
    await waitForToast(driver, `Saved: ${file}`, 30000);
    await waitFor(async () => (await driver.findElements(By.css('.export-dialog'))).length === 0);
    const path = join(exportFolder(), file);
    await check(path, readFileSync(path, 'utf8'), driver);
  }
  assert.equal(storedLibrary(app.home).documents.find((d) => d.id === 'd-report').filePath, undefined,
    'an exported copy does not link the draft');
});

test('Save as .writer links the draft: the indicator names the file and the next save rewrites it', async (t) => {
  await openDraft(driver, 'Plain essay');
  t.after(() => leaveEditor(driver));
  await recordToasts(driver);
  await caretInBlock(driver, 1);
  await press(driver, [Key.CONTROL, Key.SHIFT], 's');
  await answerSaveDialog('Save draft as', 'linked');
  const path = join(exportFolder(), 'linked.writer');
  await waitForToast(driver, 'Linked to linked.writer');
  const indicator = await first(driver, By.css('.save-indicator'));
  await waitFor(async () => (await indicator.getAttribute('textContent')) === 'Saved · linked.writer');
  assert.equal(JSON.parse(readFileSync(path, 'utf8')).document.title, 'Plain essay');
  await waitFor(() => storedLibrary(app.home).documents.find((d) => d.id === 'd-plain').filePath === path);

  await type(driver, ' Edited later.');
  const rewritten = await waitFor(() => {
    const doc = JSON.parse(readFileSync(path, 'utf8')).document;
    return doc.content.includes('Edited later.') ? doc : null;
  }, { timeout: 20000 });
  assert.match(rewritten.content, /a screen cannot\.\sEdited later\.<\/p>$/);
  assert.equal(rewritten.title, 'Plain essay');
  assert.deepEqual((await recordedToasts(driver)).filter((toast) => toast.tone === 'error'), []);
});

// After the save-as test: its linked file is opened again.
test('"Open .writer file" reads the file chosen in the native open dialog; the linked file replaces its draft in place', async () => {
  const linked = join(exportFolder(), 'linked.writer');
  const library = join(exportFolder(), 'a-library.writer');
  writeFileSync(library, JSON.stringify({ format: 'writer.library', version: 2, documents: [] }));
  // Past the 25 MiB limit: refused by its size, before anything is read.
  const huge = join(exportFolder(), 'huge.writer');
  writeFileSync(huge, '');
  truncateSync(huge, 25 * 1024 * 1024 + 1);
  const cases = [
    { path: library, toast: { tone: 'error', text: 'That file isn’t a Lumora Writer manuscript.' } },
    { path: huge, toast: { tone: 'error', text: 'That file is too large to open: a manuscript can be at most 25 MB.' } },
    { path: linked, toast: { tone: 'info', text: 'Opened linked.writer' } },
  ];
  const openedAt = Date.now();
  for (const { path, toast } of cases) {
    await (await first(driver, By.xpath("//nav//button[.//*[normalize-space()='Drafts']]"))).click();
    await recordToasts(driver);
    await (await first(driver, By.xpath("//button[normalize-space()='Open .writer file']"))).click();
    const dialog = await waitFor(() => dialogWindow(app.pid, 'Open a Lumora Writer file'), { timeout: 30000 });
    // Typing a path opens the location bar of the GTK dialog.
    typeIntoDialog(dialog, [{ type: path }, { key: 'Return' }]);
    await waitForToast(driver, toast.text);
    assert.deepEqual(await recordedToasts(driver), [toast]);
    if (path === huge) {
      await settled(driver);
      await app.screenshot('desktop-open-too-large');
    }
  }
  // The editor is on the opened draft: the same document, not a second one.
  await first(driver, By.css('.manuscript[aria-label="Plain essay"]'));
  const documents = await waitFor(() => {
    const docs = storedLibrary(app.home).documents;
    return docs.find((d) => d.id === 'd-plain')?.updatedAt >= openedAt ? docs : null;
  });
  assert.deepEqual(documents.map((d) => d.id).sort(), ['d-plain', 'd-report']);
  const reopened = documents.find((d) => d.id === 'd-plain');
  assert.equal(reopened.filePath, linked);
  assert.equal(reopened.content, JSON.parse(readFileSync(linked, 'utf8')).document.content);
  await leaveEditor(driver);
});

test('a .writer file named on the command line opens in the editor, cleaned to the editor\'s content, its byte-order mark dropped', async () => {
  const folder = mkdtempSync(join(tmpdir(), 'lumora-manuscript-'));
  const path = join(folder, 'From the command line.writer');
  // Saved by a Windows editor: UTF-8 with a byte-order mark.
  writeFileSync(path, '\uFEFF' + JSON.stringify({
    format: 'writer.manuscript', version: 2, exportedAt: new Date(NOW).toISOString(),
    document: {
      ...essay('ignored-id', 'Opened at start'),
      content: '<p onclick="window.__ran = 1">Kept paragraph.</p><script>window.__ran = 2</script><div>From a div.</div><h1>Unwrapped</h1>',
    },
  }, null, 2));
  const opened = await launchWith([essay('d-other', 'Another draft')], { args: [path], english: false });
  try {
    const { driver: d } = opened;
    const manuscript = await first(d, By.css('.manuscript[aria-label="Opened at start"]'));
    await waitFor(async () => (await manuscript.getAttribute('innerHTML')).includes('From a div.'));
    const html = await d.executeScript(
      "return document.querySelector('.manuscript').innerHTML.replace(/ class=\"is-active\"/g, '')");
    assert.equal(html, '<p>Kept paragraph.</p><p>From a div.</p>Unwrapped');
    assert.equal(await d.executeScript('return window.__ran ?? null'), null);
    const stored = await waitFor(() => storedLibrary(opened.home).documents.find((doc) => doc.filePath === path));
    assert.equal(stored.title, 'Opened at start');
    assert.notEqual(stored.id, 'ignored-id');
    assert.equal(storedLibrary(opened.home).documents.length, 2);
    await opened.screenshot('desktop-opened-at-start');
  } finally {
    await opened.stop();
  }
});
