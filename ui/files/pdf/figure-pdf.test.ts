// @vitest-environment happy-dom
// The figures as vector drawing in real PDFs, read back by poppler and qpdf and rendered for a look.
import fontkit from '@pdf-lib/fontkit';
import { execFileSync } from 'node:child_process';
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { PDFDocument } from 'pdf-lib';
import { beforeAll, describe, expect, it } from 'vitest';
import en from '../../i18n/catalogues/en';
import uz from '../../i18n/catalogues/uz';
import { textsFor } from '../../i18n/text';
import { FIGURE_EXAMPLES } from '../../model/figure-examples';
import { figureTable } from '../../model/figure-table';
import { sampleQuestions } from '../../model/samples';
import { buildPdf } from './build-pdf';
import { embedFaces } from './embed-faces';
import { drawFigure } from './figure';
import { assessedDraft, sampleDraft } from './fixtures';
import { PdfLayout } from './layout';
import { nodeFonts } from './node-fonts';
import { tagSubsets } from './subset-names';

const OUT = 'build/pdf-check';
const NOW = new Date(Date.UTC(2025, 2, 14, 10, 0));
const uzContext = { t: textsFor({ lang: 'uz', m: uz }), student: '', centre: '', now: NOW, fonts: nodeFonts };
const enContext = { ...uzContext, t: textsFor({ lang: 'en', m: en }) };
const run = (tool: string, ...args: string[]) => execFileSync(tool, args, { encoding: 'utf8' });
const squash = (text: string) => text.replace(/\s+/g, ' ');

const paths: Record<string, string> = {};

async function save(name: string, bytes: Uint8Array): Promise<void> {
  paths[name] = `${OUT}/${name}.pdf`;
  writeFileSync(paths[name], bytes);
}

beforeAll(async () => {
  mkdirSync(OUT, { recursive: true });
  const pdf = await PDFDocument.create();
  pdf.registerFontkit(fontkit);
  const layout = new PdfLayout(pdf, await embedFaces(pdf, nodeFonts));
  FIGURE_EXAMPLES.forEach((figure, i) => {
    if (i > 0) layout.newPage();
    drawFigure(layout, figure);
  });
  await tagSubsets(pdf, Object.values(layout.fonts.faces).flatMap((face) => face.used ?? []));
  await save('figures', await pdf.save());
  const [bars, , , map] = sampleQuestions('ielts_academic', 'task1');
  await save('figure-draft', await buildPdf(sampleDraft({ task: 'task1', prompt: map ?? '' }), {}, uzContext));
  run('convert', '-size', '320x200', 'gradient:#3d8fd1-#f0a33a', `${OUT}/own-picture.png`);
  const image = `data:image/png;base64,${readFileSync(`${OUT}/own-picture.png`).toString('base64')}`;
  const ownFigure = { image, width: 320, height: 200, description: 'Scores by class' };
  await save('own-picture-draft', await buildPdf(sampleDraft({ task: 'task1', prompt: 'Describe the chart our teacher gave us.', ownFigure }), {}, enContext));
  const report = assessedDraft(180, 4);
  await save('figure-report', await buildPdf({ ...report, task: 'task1', prompt: bars ?? '' }, { withAssessment: true }, enContext));
}, 60_000);

describe('figures in PDFs', () => {
  it.each(['figures', 'figure-draft', 'figure-report'])('%s passes qpdf --check and writes its figure text in Figtree', (name) => {
    expect(run('qpdf', '--check', paths[name]!)).toContain('No syntax or stream encoding errors');
    expect(run('pdffonts', paths[name]!)).toMatch(/\+Figtree/);
  });

  it.each(FIGURE_EXAMPLES.map((f, i) => [f.kind, i] as const))('a %s figure is drawn as text and vectors, page %i', (_kind, i) => {
    const figure = FIGURE_EXAMPLES[i]!;
    const page = squash(run('pdftotext', '-f', String(i + 1), '-l', String(i + 1), paths.figures!, '-'));
    expect(page).toContain(squash(figure.title));
    // Every name and value a reader needs is there as text: the legend, the categories, the table, the stages.
    const table = figureTable(figure);
    const wanted = figure.kind === 'line' ? table.head : figure.kind === 'map' ? table.rows.map((r) => r[0]!) : table.rows.flat().filter(Boolean);
    for (const cell of wanted.filter((c) => c && !/^\d+$/.test(c))) expect(page, cell).toContain(cell.split(' ')[0]);
    // No picture anywhere: the figure is vector drawing.
    expect(run('pdfimages', '-list', '-f', String(i + 1), '-l', String(i + 1), paths.figures!).trim().split('\n')).toHaveLength(2);
  });

  it('the draft PDF shows the map under the question, in English in an Uzbek PDF; the report PDF shows the bars', () => {
    const draft = squash(run('pdftotext', paths['figure-draft']!, '-'));
    expect(draft).toContain('A town centre in 2005 and today');
    expect(draft).toMatch(/Market square[\s\S]*Plaza and fountain/);
    const report = squash(run('pdftotext', paths['figure-report']!, '-'));
    expect(report).toContain('Households with internet access in three countries, 2000–2020');
    expect(report).toMatch(/Uzbekistan Kazakhstan Turkey/);
  });

  it('the draft PDF carries a student’s own picture under the question, as the one image of the file', () => {
    expect(run('qpdf', '--check', paths['own-picture-draft']!)).toContain('No syntax or stream encoding errors');
    const images = run('pdfimages', '-list', paths['own-picture-draft']!).trim().split('\n').slice(2);
    expect(images).toHaveLength(1);
    expect(images[0]).toMatch(/^\s*1\s+0\s+image\s+320\s+200\s/);
    expect(squash(run('pdftotext', paths['own-picture-draft']!, '-'))).toContain('Describe the chart our teacher gave us.');
  });

  it('renders every page for a look', () => {
    run('pdftoppm', '-r', '60', '-png', paths['own-picture-draft']!, `${OUT}/own-picture-draft`);
    run('pdftoppm', '-r', '60', '-png', paths.figures!, `${OUT}/figures`);
    run('pdftoppm', '-r', '60', '-png', paths['figure-draft']!, `${OUT}/figure-draft`);
    run('pdftoppm', '-r', '60', '-png', paths['figure-report']!, `${OUT}/figure-report`);
  });
});
