import { describe, expect, it, vi } from 'vitest';
import type { Document } from '../../library/document';
import { bandResults } from '../results';
import { filterDrafts, prepareSearch, sortDrafts } from './draft-list';

type Row = Pick<Document, 'title' | 'prompt' | 'content' | 'exam' | 'updatedAt' | 'assessments'>;

type Stored = Document['assessments'][number];

// Only what the lists read; the rest of a stored assessment does not matter here.
const result = (overall: Record<string, unknown>, createdAt = '2025-03-01T10:00:00Z', mode = 'full'): Stored =>
  ({ id: `a-${Math.random()}`, createdAt, result: { mode, overall } }) as unknown as Stored;

const row = (title: string, fields: Partial<Row> = {}): Row => ({
  title,
  prompt: '',
  content: '',
  exam: 'ielts_academic',
  updatedAt: 0,
  assessments: [],
  ...fields,
});

describe('sortDrafts', () => {
  it('puts a CEFR score of 71 above a band of 7.5, and drafts without a result last in library order', () => {
    const docs = [
      row('none A'),
      row('band 7.5', { assessments: [result({ band: 7.5, score: 7.5, scale: 'ielts_band' })] }),
      row('none B'),
      row('cefr B2', { exam: 'cefr', assessments: [result({ level: 'B2', score: 71, scale: 'cefr' })] }),
      row('quick 6', { assessments: [result({ band: 6, scale: 'ielts_band' }, undefined, 'quick')] }),
    ];
    expect(sortDrafts(docs, 'band', 'en').map((d) => d.title)).toEqual(['cefr B2', 'band 7.5', 'quick 6', 'none A', 'none B']);
  });

  it('sorts by edit time and by title, keeping equal drafts in their order', () => {
    const docs = [row('b', { updatedAt: 1 }), row('a', { updatedAt: 3 }), row('c', { updatedAt: 1 }), row('B', { updatedAt: 2 })];
    expect(sortDrafts(docs, 'recent', 'en').map((d) => d.title)).toEqual(['a', 'B', 'b', 'c']);
    expect(sortDrafts(docs, 'title', 'en').map((d) => d.title.toLowerCase())).toEqual(['a', 'b', 'b', 'c']);
  });

  it.each([
    ['uz', ['Olma', 'Zebra', 'Oʻrik', 'Gʻisht', 'Shahar', 'Choy']],
    ['en', ['Choy', 'Gʻisht', 'Oʻrik', 'Olma', 'Shahar', 'Zebra']],
  ] as const)('sorts titles in the order of the %s alphabet', (lang, titles) => {
    const docs = ['Shahar', 'Oʻrik', 'Choy', 'Zebra', 'Gʻisht', 'Olma'].map((title) => row(title));
    expect(sortDrafts(docs, 'title', lang).map((d) => d.title)).toEqual(titles);
  });
});

describe('filterDrafts', () => {
  const docs = [
    row('Community', { prompt: 'A sense of Belonging matters.' }),
    row('Phones', { exam: 'cefr', prompt: 'Should phones be banned?' }),
  ];
  it.each([
    ['belong', 'all', ['Community']],
    ['   ', 'all', ['Community', 'Phones']],
    ['PHONES', 'all', ['Phones']],
    ['', 'cefr', ['Phones']],
    ['belong', 'cefr', []],
  ] as const)('%j in %s', (query, exam, titles) => {
    expect(filterDrafts(docs, query, exam).map((d) => d.title)).toEqual(titles);
  });

  it.each(["o'zbek", 'oʻzbek', 'o‘zbek', 'o’zbek', 'o`zbek', 'OʼZBEK'])('finds Oʻzbekiston and O‘zbek tili for %j', (query) => {
    const uzbek = [row('Oʻzbekiston haqida'), row('Phones'), row('Essay', { prompt: 'O‘zbek tili' })];
    expect(filterDrafts(uzbek, query, 'all').map((d) => d.title)).toEqual(['Oʻzbekiston haqida', 'Essay']);
  });

  describe('in the text', () => {
    const essay = row('Essay 3', {
      prompt: 'Describe your neighbourhood.',
      content:
        '<p data-label="Intro" data-hint="Say where">Our <strong>mah</strong>alla is small.</p>' +
        '<p>Qo‘shnilar &amp; friends meet at the&nbsp;choyxona.<br>Every day</p><ul><li>bread</li><li>tea</li></ul>',
    });
    const others = [row('Phones', { content: '<p>Screens &lt;everywhere&gt;</p>' }), essay];
    it.each([
      ['a word of the body', 'mahalla', ['Essay 3']],
      ['in any case', 'MAHALLA IS', ['Essay 3']],
      ['with any apostrophe', "qo'shnilar", ['Essay 3']],
      ['with the tutuq belgisi', 'qoʻshnilar', ['Essay 3']],
      ['past a written-out sign', 'qo’shnilar & friends', ['Essay 3']],
      ['past a no-break space', 'the choyxona', ['Essay 3']],
      ['a written-out bracket', '<everywhere>', ['Phones']],
      ['not across a line break', 'choyxona.every', []],
      ['not across list items', 'breadtea', []],
      ['not in the markup', 'data-hint', []],
      ['not in a section label', 'say where', []],
      ['not in a tag name', 'strong', []],
    ] as const)('finds %s', (_name, query, titles) => {
      expect(filterDrafts(others, query, 'all').map((d) => d.title)).toEqual(titles);
    });
  });

  it('finds a draft renamed since the last search by its new title only', () => {
    const before = row('Phones', { prompt: 'Should phones be banned?' });
    expect(filterDrafts([before], 'phones', 'all')).toEqual([before]);
    const renamed = { ...before, title: 'Screens', prompt: 'Screen time' };
    expect(filterDrafts([renamed], 'phones', 'all')).toEqual([]);
    expect(filterDrafts([renamed], 'screens', 'all')).toEqual([renamed]);
  });
});

describe('prepareSearch', () => {
  const drafts = (count: number) => Array.from({ length: count }, (_, i) => row(`Draft ${i}`, { content: `<p>word${i}</p>` }));
  // Each call of the clock is `step` ms after the one before.
  const slicesFor = (documents: Row[], budgetMs: number, step: number) => {
    let t = 0;
    let slices = 1;
    while (prepareSearch(documents, budgetMs, () => (t += step))) slices += 1;
    return slices;
  };

  it.each([
    // drafts, budget, clock step, slices
    ['stops once the budget has passed', 10, 8, 3, 4],
    ['prepares at least one draft in a slice that has no time', 5, 0, 3, 5],
    ['prepares everything in a slice that has time for it', 30, 1000, 1, 1],
  ])('%s', (_name, count, budgetMs, step, slices) => {
    expect(slicesFor(drafts(count), budgetMs, step)).toBe(slices);
  });

  it('leaves a search nothing to read out, and finds what a search of unprepared drafts finds', () => {
    const prepared = drafts(20);
    while (prepareSearch(prepared, Infinity));
    const toLower = vi.spyOn(String.prototype, 'toLowerCase');
    const found = filterDrafts(prepared, 'word7', 'all').map((d) => d.title);
    // Only the query itself is read.
    expect(toLower).toHaveBeenCalledTimes(1);
    toLower.mockRestore();
    expect(found).toEqual(filterDrafts(drafts(20), 'word7', 'all').map((d) => d.title));
    expect(found).toEqual(['Draft 7']);
  });
});

describe('bandResults', () => {
  it('keeps band-scale results with a readable time, oldest first, the last eight; CEFR never enters', () => {
    const docs = [
      row('a', {
        assessments: [
          result({ band: 6, scale: 'ielts_band' }, '2025-03-03T00:00:00Z'),
          result({ band: 6.5, scale: 'ielts_band' }, '2025-03-02T00:00:00Z'),
          result({ band: 9, scale: 'ielts_band' }, 'not a time'),
          result({ level: 'B2', score: 71, scale: 'cefr' }, '2025-03-04T00:00:00Z'),
        ],
      }),
      row('b', { assessments: [result({ band: 6, scale: 'ielts_band' }, '2025-03-01T00:00:00Z')] }),
    ];
    expect(bandResults(docs as Document[]).map((p) => p.value)).toEqual([6, 6.5, 6]);
    const many = [row('c', { assessments: Array.from({ length: 10 }, (_, i) => result({ band: i, scale: 'ielts_band' }, `2025-01-${10 + i}T00:00:00Z`)) })];
    expect(bandResults(many as Document[]).map((p) => p.value)).toEqual([2, 3, 4, 5, 6, 7, 8, 9]);
  });
});
