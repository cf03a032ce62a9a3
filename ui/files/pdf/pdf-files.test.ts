// @vitest-environment happy-dom
// Builds real PDFs and checks them with the tools other programs would read them with (poppler, qpdf).
import { execFileSync } from 'node:child_process';
import { mkdirSync, writeFileSync } from 'node:fs';
import { beforeAll, describe, expect, it } from 'vitest';
import en from '../../i18n/catalogues/en';
import ru from '../../i18n/catalogues/ru';
import uz from '../../i18n/catalogues/uz';
import { textsFor } from '../../i18n/text';
import { buildPdf } from './build-pdf';
import { assessedDraft, richDraft, sampleDraft, essayText, sampleAssessment } from './fixtures';
import { nodeFonts } from './node-fonts';

const OUT = 'build/pdf-check';
const NOW = new Date(Date.UTC(2025, 2, 14, 10, 0));
const enContext = { t: textsFor({ lang: 'en', m: en }), student: '', centre: '', now: NOW, fonts: nodeFonts };
const ruContext = { t: textsFor({ lang: 'ru', m: ru }), student: 'Азиза Каримова', centre: 'Lumora Centre', now: NOW, fonts: nodeFonts };
const uzContext = { t: textsFor({ lang: 'uz', m: uz }), student: 'Gʻayrat Oʻrinov', centre: 'Lumora markazi', now: NOW, fonts: nodeFonts };

const run = (tool: string, ...args: string[]) => execFileSync(tool, args, { encoding: 'utf8' });

interface Built {
  path: string;
  text: string;
  pages: string[];
}

async function build(name: string, ...args: Parameters<typeof buildPdf>): Promise<Built> {
  const bytes = await buildPdf(...args);
  const path = `${OUT}/${name}.pdf`;
  writeFileSync(path, bytes);
  const text = run('pdftotext', '-layout', path, '-');
  return { path, text, pages: text.split('\f').filter((page) => page.trim()) };
}

const RU_SUMMARY = 'Чёткая позиция и уместные примеры; диапазон лексики ограничивает балл IELTS 6.5.';
const built: Record<string, Built> = {};

beforeAll(async () => {
  mkdirSync(OUT, { recursive: true });
  built.draft = await build('draft-en', richDraft(), {}, enContext);
  const long = essayText(600);
  built.long = await build('draft-600', sampleDraft({ content: long.split('\n\n').map((p) => `<p>${p}</p>`).join(''), words: 600 }), {}, enContext);
  built.report = await build('report-en', assessedDraft(600, 20), { withAssessment: true }, enContext);
  built.reportRu = await build('report-ru', assessedDraft(250, 6, { summary: RU_SUMMARY, feedbackLanguage: 'ru' }), { withAssessment: true }, ruContext);
  built.draftRu = await build('draft-ru', richDraft(), {}, ruContext);
  built.draftRu21 = await build('draft-ru-21', sampleDraft({ words: 21 }), {}, ruContext);
  const text22 = essayText(22).split(/\s+/).slice(0, 22).join(' ');
  built.reportRu22 = await build('report-ru-22', sampleDraft({ content: `<p>${text22}</p>`, words: 22, assessments: [sampleAssessment(text22, 1, { feedbackLanguage: 'ru' })] }), { withAssessment: true }, ruContext);
  // Not checked by text: kept to be looked at, the ʻ and ʼ drawn by the faces' fallbacks.
  built.reportUz = await build('report-uz', assessedDraft(250, 6, { feedbackLanguage: 'uz' }), { withAssessment: true }, uzContext);
}, 60_000);

describe('PDF files', () => {
  it.each(['draft', 'long', 'report', 'reportRu', 'draftRu'])('%s passes qpdf --check and embeds only subset faces', (key) => {
    const { path } = built[key] as Built;
    expect(run('qpdf', '--check', path)).toContain('No syntax or stream encoding errors');
    const fonts = run('pdffonts', path).trim().split('\n').slice(2);
    expect(fonts.length).toBeGreaterThan(0);
    for (const row of fonts) {
      const [name = '', ...rest] = row.split(/\s+/);
      expect(name).toMatch(/^[A-Z]{6}\+/);
      // emb, sub columns
      expect(rest.slice(-5, -3)).toEqual(['yes', 'yes']);
    }
  });

  it('numbers every page of the footer', () => {
    for (const key of ['long', 'report', 'reportRu']) {
      const { pages } = built[key] as Built;
      expect(pages.length).toBeGreaterThan(1);
      const label = key === 'reportRu' ? (n: number) => `Страница ${n} из ${pages.length}` : (n: number) => `Page ${n} of ${pages.length}`;
      pages.forEach((page, i) => expect(page).toContain(label(i + 1)));
      pages.forEach((page) => expect(page).toContain(key === 'reportRu' ? 'Создано в Lumora Writer' : 'Made with Lumora Writer'));
    }
  });

  it('prints the draft: lists, replacements, no empty hints', () => {
    const { text } = built.draft as Built;
    expect(text).toContain('•');
    expect(text).toMatch(/1\.\s+One/);
    expect(text).toMatch(/3\.\s+Three/);
    expect(text).not.toContain('Paraphrase the question');
    expect(text).toContain('O‘zbekiston');
    expect(text).not.toContain('ʻ');
    expect(text).toMatch(/agree\s+\?\./);
    expect(text).toContain('QUESTION');
    expect(text).toContain('NOTES');
    expect(text).toContain('Remember the linking words');
  });

  it('prints the report: title, numbered corrections, sections', () => {
    const { text } = built.report as Built;
    expect(text).toContain('Writing assessment');
    expect(text).toContain('Technology and learning');
    expect(text).toContain('Corrections');
    for (let n = 1; n <= 20; n++) expect(text).toMatch(new RegExp(`\\b${n}\\s+(GRAMMAR|VOCABULARY|SPELLING|PUNCTUATION|STYLE|COHERENCE|TASK)\\b`));
    expect(text).toContain('Stronger versions');
    expect(text).toContain('Next steps');
    expect(text).toContain('TO REACH 7.0');
    expect(text).toContain('out of 9');
  });

  it('prints a Russian summary with the Cyrillic and Latin faces in one line', () => {
    const { text, path } = built.reportRu as Built;
    expect(text.replace(/\s+/g, ' ')).toContain(RU_SUMMARY);
    expect(text).toContain('Азиза Каримова');
    const fonts = run('pdffonts', path);
    for (const family of ['Onest', 'Literata', 'Figtree', 'Fraunces']) expect(fonts).toContain(family);
  });

  it.each([
    ['draftRu21', '21 слово'],
    ['reportRu22', '22 слова'],
  ])('%s agrees the word count with its noun', (key, words) => {
    expect((built[key] as Built).text).toContain(words);
  });

  it('writes the metadata', () => {
    const info = run('pdfinfo', (built.reportRu as Built).path);
    expect(info).toMatch(/Title:\s+Technology and learning — Отчёт|Title:\s+Technology and learning — /);
    expect(info).toMatch(/Author:\s+Азиза Каримова/);
    expect(info).toMatch(/Creator:\s+Lumora Writer/);
    expect(info).toMatch(/Producer:\s+Lumora Writer \(pdf-lib\)/);
    const draft = run('pdfinfo', (built.draft as Built).path);
    expect(draft).toMatch(/Author:\s+Lumora Writer/);
    expect(draft).toMatch(/Subject:\s+IELTS Academic · Task 2/);
  });
});
