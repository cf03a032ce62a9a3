// @vitest-environment happy-dom
// A heading is never left alone at the foot of a page: built at many lengths, so that each heading of the report
// and of the draft meets the foot of a page somewhere, and read back with poppler's word boxes.
import { execFileSync } from 'node:child_process';
import { mkdirSync, writeFileSync } from 'node:fs';
import { beforeAll, describe, expect, it } from 'vitest';
import en from '../../i18n/catalogues/en';
import { textsFor } from '../../i18n/text';
import { buildPdf } from './build-pdf';
import { assessedDraft, essayText, sampleDraft } from './fixtures';
import { nodeFonts } from './node-fonts';

const OUT = 'build/pdf-check';
const context = { t: textsFor({ lang: 'en', m: en }), student: '', centre: '', now: new Date(Date.UTC(2025, 2, 14, 10, 0)), fonts: nodeFonts };
// Words below this line (from the page's top) are the footer's.
const FOOTER_TOP = 841.89 - 44;

interface Word {
  page: number;
  top: number;
  text: string;
}

/** Every word of the file with its page and the top of its box, in reading order. */
function words(path: string): Word[] {
  const html = execFileSync('pdftotext', ['-bbox', path, '-'], { encoding: 'utf8' });
  const out: Word[] = [];
  let page = 0;
  for (const match of html.matchAll(/<page\b|<word xMin="[\d.]+" yMin="([\d.]+)" xMax="[\d.]+" yMax="[\d.]+">([^<]*)<\/word>/g)) {
    if (match[0] === '<page') page += 1;
    else out.push({ page, top: Number(match[1]), text: match[2] ?? '' });
  }
  return out;
}

/** The headings (each a run of words) that end their page's body with nothing of theirs below them. */
function alone(all: Word[], heading: string): number[] {
  const parts = heading.split(' ');
  const pages: number[] = [];
  all.forEach((word, i) => {
    if (!parts.every((part, k) => all[i + k]?.text === part)) return;
    const last = all[i + parts.length - 1] as Word;
    const below = all.slice(i + parts.length).filter((w) => w.page === last.page && w.top > last.top + 1 && w.top < FOOTER_TOP);
    if (below.length === 0) pages.push(last.page);
  });
  return pages;
}

// The report's headings follow the essay, which grows by whole sentences: small steps bring each heading to
// every height of the page.
const REPORT_LENGTHS = Array.from({ length: 90 }, (_, i) => 150 + i * 4);
const LENGTHS = Array.from({ length: 30 }, (_, i) => 150 + i * 9);
const built: { report: Word[][]; draft: Word[][] } = { report: [], draft: [] };

beforeAll(async () => {
  mkdirSync(OUT, { recursive: true });
  for (const n of REPORT_LENGTHS) {
    const reportPath = `${OUT}/keep-report-${n}.pdf`;
    writeFileSync(reportPath, await buildPdf(assessedDraft(n, 6), { withAssessment: true }, context));
    built.report.push(words(reportPath));
  }
  for (const n of LENGTHS) {
    const text = essayText(n).split('\n\n');
    const content = [...text.map((p) => `<p>${p}</p>`), '<h2>Looking ahead</h2>', `<p>${text[0] ?? ''}</p>`].join('');
    const draftPath = `${OUT}/keep-draft-${n}.pdf`;
    writeFileSync(draftPath, await buildPdf(sampleDraft({ content, words: n, notes: 'Check the articles.\nLink the paragraphs.' }), {}, context));
    built.draft.push(words(draftPath));
  }
}, 120_000);

describe('headings in the PDF', () => {
  it.each(['Criteria', 'Your essay, marked', 'Corrections', 'Stronger versions', 'Next steps'])('the report keeps "%s" with what follows', (heading) => {
    const found = built.report.map((file, i) => ({ words: REPORT_LENGTHS[i], pages: alone(file, heading) })).filter((f) => f.pages.length);
    expect(found).toEqual([]);
  });

  it.each(['Looking ahead', 'NOTES'])('the draft keeps "%s" with what follows', (heading) => {
    const found = built.draft.map((file, i) => ({ words: LENGTHS[i], pages: alone(file, heading) })).filter((f) => f.pages.length);
    expect(found).toEqual([]);
  });

  it('meets the foot of a page: some lengths start a heading on a new page', () => {
    const starts = built.report.filter((file) => {
      const at = file.findIndex((w) => w.text === 'Corrections');
      const word = file[at];
      return word !== undefined && file.filter((w) => w.page === word.page && w.top < word.top).length === 0;
    });
    expect(starts.length).toBeGreaterThan(0);
  });
});
