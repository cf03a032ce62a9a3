// @vitest-environment happy-dom
import { describe, expect, it, vi } from 'vitest';
import en from '../i18n/catalogues/en';
import { textsFor } from '../i18n/text';
import { normaliseDocument, type Document } from '../library/document';
import { createExporter, type ExportDeps, type PdfMaker } from './export-document';
import { exportRows } from './export-formats';
import { htmlExport } from './export-html';
import { textExport } from './export-text';
import { sampleQuestions } from '../model/samples';

const t = textsFor({ lang: 'en', m: en });
const NOW = Date.UTC(2025, 2, 14, 12, 0);

function doc(fields: Record<string, unknown> = {}): Document {
  const d = normaliseDocument({ id: 'd1', title: 'My <essay>', exam: 'ielts_academic', task: 'task2', content: '<p>One two.</p><p>Three.</p>', updatedAt: NOW, ...fields }, NOW);
  if (!d) throw new Error('fixture');
  return d;
}

describe('textExport', () => {
  it.each([
    ['no question, no notes', {}, 'My <essay>\nIELTS Academic · Task 2\n\nOne two.\n\nThree.\n'],
    [
      'question and notes',
      { prompt: 'Discuss both views.', notes: '  plan first \n' },
      'My <essay>\nIELTS Academic · Task 2\n\nQuestion: Discuss both views.\n\nOne two.\n\nThree.\n\nNotes:\nplan first\n',
    ],
    ['free writing, blank notes', { exam: 'free', task: 'free', notes: '   ' }, 'My <essay>\nFree writing\n\nOne two.\n\nThree.\n'],
  ])('%s', (_, fields, expected) => {
    expect(textExport(doc(fields), en)).toBe(expected);
  });
});

describe('htmlExport', () => {
  const head = [
    '<!doctype html>',
    '<html lang="en"><head><meta charset="utf-8"><meta name="viewport" content="width=device-width, initial-scale=1">',
    '<title>My &lt;essay&gt;</title>',
    '<style>',
    '  :root { color-scheme: light; }',
    '  body { margin: 0; background: #f7f3ec; color: #1f1b17; font: 18px/1.7 Georgia, "Times New Roman", serif; }',
    '  main { max-width: 720px; margin: 48px auto; padding: 56px 64px; background: #fffefb; border-radius: 6px; box-shadow: 0 0 0 1px rgb(40 28 16 / .06), 0 24px 60px -30px rgb(40 28 16 / .25); }',
    '  header { border-bottom: 1px solid #e8e0d3; padding-bottom: 18px; margin-bottom: 28px; }',
    '  h1 { margin: 0 0 6px; font-weight: 500; font-size: 32px; line-height: 1.15; }',
    '  header p { margin: 0; color: #6e665c; font: 13px/1.4 system-ui, sans-serif; }',
    '  .prompt { margin: 0 0 28px; padding: 14px 18px; border-left: 3px solid #a85a27; background: #fbeadc55; font: 15px/1.55 system-ui, sans-serif; color: #57504a; }',
    '  .prompt strong { display: block; color: #a85a27; font-size: 11px; letter-spacing: .08em; text-transform: uppercase; margin-bottom: 4px; }',
    '  .prompt p { margin: 0; }',
    '  article p { margin: 0 0 1em; }',
    '  blockquote { margin: 1.2em 0; padding-left: 1em; border-left: 2px solid #a85a27; color: #57504a; }',
    '  footer { margin-top: 36px; color: #9a9186; font: 12px system-ui, sans-serif; }',
    '</style></head><body><main>',
    `<header><h1>My &lt;essay&gt;</h1><p>IELTS Academic · Task 2 · ${t.date(NOW)}</p></header>`,
  ];

  it('writes the page line by line, with the question and without untouched sections', () => {
    const content = '<p data-label="Intro" data-hint="Say it"> <br> </p><p data-label="Body" data-hint="Then">Kept & <b>bold</b></p><p>Plain</p>';
    const page = htmlExport(doc({ prompt: 'Is "it" <good>?', content }), t);
    expect(page).toBe(
      [
        ...head,
        '<section class="prompt"><strong>Question</strong><p>Is &quot;it&quot; &lt;good&gt;?</p></section><article><p data-label="Body" data-hint="Then">Kept & <b>bold</b></p><p>Plain</p></article>',
        '<footer>Made with Lumora Writer</footer>',
        '</main></body></html>',
      ].join('\n'),
    );
  });

  it('leaves the question out when there is none', () => {
    expect(htmlExport(doc({ title: "It's" }), t).split('\n').slice(2, 3)).toEqual(['<title>It&#39;s</title>']);
    expect(htmlExport(doc(), t).split('\n')[18]).toBe('<article><p>One two.</p><p>Three.</p></article>');
  });
});

describe('htmlExport of a question with a figure', () => {
  it('draws the figure inline as SVG under the question, with its data as a table', () => {
    const prompt = sampleQuestions('ielts_academic', 'task1')[0]!;
    const page = htmlExport(doc({ task: 'task1', prompt }), t);
    const svg = /<section class="prompt">.*?<figure lang="en"[^>]*>(<svg [^]*?<\/svg>)<table[^>]*><caption>([^<]*)<\/caption>/.exec(page);
    expect(svg?.[1]).toMatch(/^<svg xmlns="http:\/\/www.w3.org\/2000\/svg" viewBox="0 0 640 [\d.]+" role="img" aria-labelledby="figure-title"/);
    expect(svg?.[1]).toContain('<title id="figure-title">Households with internet access in three countries, 2000–2020</title>');
    expect(svg?.[2]).toBe('Households with internet access in three countries, 2000–2020 (%)');
    expect(page).toContain('<tr><td>2020</td><td>76</td><td>86</td><td>90</td></tr>');
    expect(page).not.toMatch(/<img|data:image/);
  });

  it('shows a student’s own picture with their description as its alternative', () => {
    const ownFigure = { image: 'data:image/png;base64,iVBORw0KGgo=', width: 320, height: 200, description: 'Scores <by> class' };
    expect(htmlExport(doc({ prompt: 'Describe the chart.', ownFigure }), t)).toContain(
      '<p>Describe the chart.</p><figure style="margin: 14px 0 0;"><img src="data:image/png;base64,iVBORw0KGgo=" width="320" height="200" alt="Scores &lt;by&gt; class"',
    );
  });
});

describe('exportRows', () => {
  it('offers four formats, five once there is an assessment', () => {
    expect(exportRows({ assessments: [] }, en).map((r) => r.format)).toEqual(['pdf', 'writer', 'html', 'txt']);
    const assessed = { assessments: [{ id: 'a' }] } as unknown as Document;
    expect(exportRows(assessed, en).map((r) => [r.format, r.icon])).toEqual([
      ['pdf', 'pdf'], ['pdf-report', 'sparkle'], ['writer', 'save'], ['html', 'code'], ['txt', 'file'],
    ]);
  });
});

describe('exportDocument', () => {
  function setup(answer: () => Promise<string | null>, makePdf: PdfMaker = vi.fn(async () => new Uint8Array([37, 80, 68, 70]))) {
    const notes: [string, string][] = [];
    const deps: ExportDeps = {
      bridge: { saveText: vi.fn(answer), saveBytes: vi.fn(answer) },
      getDocument: (id) => (id === 'd1' ? doc({ prompt: 'Q' }) : undefined),
      texts: () => t,
      makePdf,
      notify: (message, tone) => notes.push([message, tone]),
      log: () => undefined,
    };
    return { deps, notes, run: createExporter(deps), makePdf };
  }

  it.each([
    ['writer', 'saveText', ['writer', 'My <essay>', expect.stringContaining('"format": "writer.manuscript"'), { title: 'Export a copy', label: 'Lumora Writer manuscript', reveal: true }]],
    ['html', 'saveText', ['html', 'My <essay>', expect.stringMatching(/^<!doctype html>/), { title: 'Export a copy', label: 'Web page (.html)', reveal: true }]],
    ['txt', 'saveText', ['txt', 'My <essay>', expect.stringMatching(/^My <essay>\n/), { title: 'Export a copy', label: 'Plain text (.txt)', reveal: true }]],
    ['pdf', 'saveBytes', ['pdf', 'My <essay>', expect.any(Uint8Array), { title: 'Export a copy', label: 'PDF', reveal: true }]],
    ['pdf-report', 'saveBytes', ['pdf', 'My <essay> — Writing assessment', expect.any(Uint8Array), { title: 'Export a copy', label: 'PDF', reveal: true }]],
  ] as const)('%s goes through %s and names the saved file', async (format, command, args) => {
    const { deps, notes, run } = setup(async () => '/home/s/Documents/Lumora Writer/My essay.x');
    expect(await run('d1', format)).toBe(true);
    expect(deps.bridge[command]).toHaveBeenCalledWith(...args);
    expect(notes).toEqual([['Saved: My essay.x', 'info']]);
  });

  it.each(['writer', 'html', 'txt', 'pdf'] as const)('%s gets U+FFFD in place of a lone surrogate', async (format) => {
    const texts: string[] = [];
    const makePdf = vi.fn(async (d: Document) => {
      texts.push(d.title, d.content, d.prompt);
      return new Uint8Array([37]);
    });
    const { deps, run } = setup(async () => '/x', makePdf);
    deps.getDocument = () => doc({ title: 'T\uD83D', prompt: 'Q\uDE00', content: '<p>a\uD83Db</p>' });
    expect(await run('d1', format)).toBe(true);
    const call = (format === 'pdf' ? vi.mocked(deps.bridge.saveBytes) : vi.mocked(deps.bridge.saveText)).mock.calls[0] ?? [];
    texts.push(String(call[1]), typeof call[2] === 'string' ? call[2] : '');
    expect(texts.join('')).not.toMatch(/[\uD800-\uDFFF]|\\ud[89a-f]/i);
    expect(texts.join('')).toContain('T\uFFFD');
    expect(texts.join('')).toContain('a\uFFFDb');
  });

  it('reports a cancelled dialog as no success and says nothing', async () => {
    const { notes, run } = setup(async () => null);
    expect(await run('d1', 'txt')).toBe(false);
    expect(notes).toEqual([]);
  });

  it('fails quietly for an unknown draft', async () => {
    const { notes, run } = setup(async () => '/x');
    expect(await run('nope', 'txt')).toBe(false);
    expect(notes).toEqual([]);
  });

  it('turns a host error or a PDF that cannot be built into the export notice, writing nothing', async () => {
    const host = setup(async () => Promise.reject('EACCES'));
    expect(await host.run('d1', 'html')).toBe(false);
    expect(host.notes).toEqual([['Could not export. Try another folder.', 'error']]);

    const font = setup(async () => '/x.pdf', vi.fn(() => Promise.reject(new Error('The font /assets/x.woff could not be loaded (404)'))));
    expect(await font.run('d1', 'pdf')).toBe(false);
    expect(font.deps.bridge.saveBytes).not.toHaveBeenCalled();
    expect(font.notes).toEqual([['Could not export. Try another folder.', 'error']]);
  });
});
