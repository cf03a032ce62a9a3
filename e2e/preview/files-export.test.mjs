// Exports from the export dialog in browser preview: the rows, the PDF builder fetched on the first PDF only,
// real PDFs read back with poppler, and a .writer copy that opens again through the drafts screen.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { ARTIFACTS, waitForMark } from './support/preview.mjs';
import { openApp, storedLibrary, toastTexts } from './support/shell.mjs';
import { expectEventually } from '../../support/wait.mjs';

const NOW = Date.now();
const TEXT = 'Technology has changed how students learn.\n\nTeachers say a classroom still gives structure that a screen cannot.';

function library() {
  const result = {
    mode: 'full',
    overall: { scale: 'ielts_band', band: 6.5, summary: 'Ясная позиция; словарь ограничивает балл.' },
    criteria: [{ key: 'task_response', score: 7, max: 9, summary: 'Addresses the task.', strengths: ['Clear'], improvements: [] }],
    word_count: { count: 20, minimum: 250, ok: false },
    issues: [
      { quote: 'a screen cannot', type: 'grammar', suggestion: 'a screen cannot give' },
      { quote: 'has changed', type: 'vocabulary', suggestion: 'has transformed' },
      { quote: 'missing passage', type: 'task', suggestion: 'x' },
    ],
    rewrites: [],
    next_steps: ['Write more.'],
    band_up: null,
    created_at: new Date(NOW).toISOString(),
  };
  const doc = (id, title, assessments) => ({
    id, title, exam: 'ielts_academic', task: 'task2', prompt: 'Has technology made learning easier?',
    content: TEXT.split('\n\n').map((p) => `<p>${p}</p>`).join(''), notes: 'Plan', target: 250, timerMinutes: 40,
    timeSpent: 0, words: 20, createdAt: NOW, updatedAt: NOW, assessments, pending: null,
  });
  return JSON.stringify({
    format: 'writer.library',
    version: 2,
    documents: [
      doc('d-report', 'Assessed essay', [{ id: 'a1', clientRef: 'r1', createdAt: result.created_at, mode: 'full', exam: 'ielts_academic', task: 'task2', feedbackLanguage: 'ru', text: TEXT, wordCount: 20, result }]),
      doc('d-plain', 'Plain essay', []),
    ],
    activity: {},
  });
}

async function openExport(page, title) {
  await page.getByRole('button', { name: /^Drafts/ }).click();
  const row = page.locator('.draft-row', { hasText: title });
  await row.getByRole('button', { name: 'More' }).click();
  await page.getByRole('menuitem', { name: 'Export…' }).click();
  await page.getByRole('dialog', { name: 'Export' }).waitFor();
}

const rowNames = (page) => page.locator('.export-row-name').allTextContents();
const pdfFacesFetched = (page) =>
  page.evaluate(() => performance.getEntriesByType('resource').filter((e) => /\.woff$/.test(new URL(e.name).pathname)).length);
const builderLoaded = (page) => page.evaluate(() => performance.getEntriesByType('resource').some((e) => e.name.includes('build-pdf')));

async function download(page, rowName) {
  const [file] = await Promise.all([page.waitForEvent('download'), page.getByRole('button', { name: new RegExp(`^${rowName}`) }).click()]);
  const folder = join(ARTIFACTS, 'files-export');
  mkdirSync(folder, { recursive: true });
  const path = join(folder, file.suggestedFilename());
  await file.saveAs(path);
  return { name: file.suggestedFilename(), path };
}

test('the report PDF is built on the first PDF export and reads back with its corrections', async (t) => {
  const { s, page } = await openApp(t, { lang: 'en', library: library() });
  await openExport(page, 'Assessed essay');
  assert.deepEqual(await rowNames(page), ['PDF', 'PDF with assessment', 'Lumora Writer file (.writer)', 'Web page (.html)', 'Plain text (.txt)']);
  mkdirSync(ARTIFACTS, { recursive: true });
  await page.getByRole('dialog', { name: 'Export' }).screenshot({ path: join(ARTIFACTS, 'files-export-dialog.png') });
  assert.equal(await builderLoaded(page), false, 'the PDF builder is not loaded before a PDF is asked for');

  const pdf = await download(page, 'PDF with assessment');
  assert.equal(pdf.name, 'Assessed essay — Writing assessment.pdf');
  assert.equal(await builderLoaded(page), true);
  await page.getByRole('dialog', { name: 'Export' }).waitFor({ state: 'detached' });
  await expectEventually(() => toastTexts(page), [`Saved: ${pdf.name}`]);

  execFileSync('qpdf', ['--check', pdf.path]);
  const text = execFileSync('pdftotext', ['-layout', pdf.path, '-'], { encoding: 'utf8' });
  assert.match(text, /Ясная позиция; словарь ограничивает балл\./);
  assert.match(text, /1\s+VOCABULARY/, 'numbered by place in the text');
  assert.match(text, /2\s+GRAMMAR/);
  assert.doesNotMatch(text, /missing passage/);
  assert.match(text, /Page 1 of \d/);
  const fonts = execFileSync('pdffonts', [pdf.path], { encoding: 'utf8' }).trim().split('\n').slice(2);
  assert.ok(fonts.every((row) => /^[A-Z]{6}\+/.test(row)), fonts.join('\n'));
  execFileSync('pdftoppm', ['-png', '-r', '60', '-f', '1', '-l', '1', pdf.path, join(ARTIFACTS, 'files-report')]);
  assert.deepEqual(s.errors, []);
});

test('a draft without assessment offers four formats; text and .writer copies round-trip', async (t) => {
  const { s, page } = await openApp(t, { lang: 'en', library: library() });
  await openExport(page, 'Plain essay');
  assert.deepEqual(await rowNames(page), ['PDF', 'Lumora Writer file (.writer)', 'Web page (.html)', 'Plain text (.txt)']);

  const txt = await download(page, 'Plain text');
  assert.equal(txt.name, 'Plain essay.txt');
  assert.equal(
    readFileSync(txt.path, 'utf8'),
    'Plain essay\nIELTS Academic · Task 2\n\nQuestion: Has technology made learning easier?\n\n' +
      'Technology has changed how students learn.\n\nTeachers say a classroom still gives structure that a screen cannot.\n\nNotes:\nPlan\n',
  );

  await openExport(page, 'Plain essay');
  const copy = await download(page, 'Lumora Writer file');
  assert.equal(copy.name, 'Plain essay.writer');
  assert.equal(JSON.parse(readFileSync(copy.path, 'utf8')).format, 'writer.manuscript');

  const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.getByRole('button', { name: 'Open .writer file' }).click()]);
  await chooser.setFiles(copy.path);
  await page.locator('.toast', { hasText: `Opened ${copy.name}` }).waitFor();
  await page.waitForFunction(() => (JSON.parse(localStorage.getItem('writer.library.v2') ?? '{}').documents ?? []).length === 3);
  const opened = (await storedLibrary(page)).documents[0];
  assert.equal(opened.title, 'Plain essay');
  assert.equal(opened.filePath, undefined, 'a bare file name never links');
  assert.deepEqual(s.errors, []);
});

test('the report screen\'s "PDF report" saves the report PDF', async (t) => {
  const { s, page } = await openApp(t, { lang: 'en', library: library() });
  await page.getByRole('button', { name: /^Drafts/ }).click();
  await page.locator('.draft-row', { hasText: 'Assessed essay' }).getByRole('button', { name: 'More' }).click();
  await page.getByRole('menuitem', { name: 'Latest report' }).click();
  const pdf = await download(page, 'PDF report');
  assert.equal(pdf.name, 'Assessed essay — Writing assessment.pdf');
  assert.match(execFileSync('pdftotext', [pdf.path, '-'], { encoding: 'utf8' }), /Writing assessment/);
  await page.locator('.toast', { hasText: `Saved: ${pdf.name}` }).waitFor();
  assert.deepEqual(s.errors, []);
});

test('the report screen loads the PDF builder and its nine faces while it sits open; start-up loads neither', async (t) => {
  const { s, page } = await openApp(t, { lang: 'en', library: library() });
  await page.getByRole('button', { name: /^Drafts/ }).click();
  await page.locator('.draft-row', { hasText: 'Assessed essay' }).waitFor();
  assert.equal(await builderLoaded(page), false, 'nothing of the PDFs at start-up');
  assert.equal(await pdfFacesFetched(page), 0);

  await page.locator('.draft-row', { hasText: 'Assessed essay' }).getByRole('button', { name: 'More' }).click();
  await page.getByRole('menuitem', { name: 'Latest report' }).click();
  await page.locator('.report').waitFor();
  await waitForMark(page, 'writer:pdf-prepared');
  assert.equal(await builderLoaded(page), true);
  assert.equal(await pdfFacesFetched(page), 9);

  // The export finds everything loaded and fetches nothing again.
  const pdf = await download(page, 'PDF report');
  assert.match(execFileSync('pdftotext', [pdf.path, '-'], { encoding: 'utf8' }), /Writing assessment/);
  assert.equal(await pdfFacesFetched(page), 9);
  assert.deepEqual(s.errors, []);
});
