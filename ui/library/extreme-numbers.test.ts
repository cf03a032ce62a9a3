// @vitest-environment happy-dom
// A classmate's file or a centre's answer can hold any number JSON allows. Each is bounded where it is read, so that
// the library written afterwards holds no number a reader could refuse and no date `Date` cannot hold.
import { describe, expect, it } from 'vitest';
import { normaliseResult } from '../model/result';
import { normaliseAssessment } from '../model/stored';
import { normaliseDocument } from './document';
import { parseLibrary, serialiseLibrary } from './library-file';
import { readManuscript } from './manuscript';

const NOW = Date.UTC(2026, 2, 4, 10, 0);
const UPDATED = Date.UTC(2026, 2, 1);
const TWO_TO_64 = 2 ** 64;

// An IELTS Task 2 draft: its task gives target 250 and 40 minutes; its content has three words.
const base = { id: 'd', exam: 'ielts_academic', task: 'task2', content: '<p>one two three</p>', updatedAt: UPDATED };

describe('a draft read from a library or a manuscript', () => {
  it.each([
    ['timeSpent 1e20', { timeSpent: 1e20 }, { timeSpent: 0 }],
    ['timeSpent -1e21', { timeSpent: -1e21 }, { timeSpent: 0 }],
    ['timeSpent 2^64 as text', { timeSpent: String(TWO_TO_64) }, { timeSpent: 0 }],
    ['timeSpent -5', { timeSpent: -5 }, { timeSpent: 0 }],
    ['timeSpent 1e-320 (in range)', { timeSpent: 1e-320 }, { timeSpent: 1e-320 }],
    ['timeSpent the largest safe integer', { timeSpent: Number.MAX_SAFE_INTEGER }, { timeSpent: Number.MAX_SAFE_INTEGER }],
    ['target 1e21', { target: 1e21 }, { target: 250 }],
    ['timerMinutes -2^64', { timerMinutes: -TWO_TO_64 }, { timerMinutes: 40 }],
    ['words 1e20', { words: 1e20 }, { words: 3 }],
    ['words 1e400 as text (Infinity)', { words: '1e400' }, { words: 3 }],
    ['createdAt -1e20', { createdAt: -1e20 }, { createdAt: UPDATED }],
    ['createdAt 1e21', { createdAt: 1e21 }, { createdAt: UPDATED }],
    ['updatedAt 1e20', { updatedAt: 1e20 }, { updatedAt: NOW, createdAt: NOW }],
    ['updatedAt -0', { updatedAt: -0 }, { updatedAt: NOW }],
    ['updatedAt the last moment a Date holds', { updatedAt: 8.64e15 }, { updatedAt: 8.64e15 }],
    ['pending with a huge count', { pending: { clientRef: 'r', text: 't', wordCount: 1e20, startedAt: 5 } }, { pending: { clientRef: 'r', text: 't', wordCount: null, startedAt: 5 } }],
  ])('%s', (_name, stored, expected) => {
    const doc = normaliseDocument({ ...base, ...stored }, NOW);
    expect(doc).toMatchObject(expected);
    expect(Object.is(doc?.updatedAt, -0)).toBe(false);
  });

  it('reads a manuscript with extreme numbers to the same bounded draft', () => {
    const text = JSON.stringify({
      format: 'writer.manuscript',
      version: 2,
      document: { ...base, timeSpent: 1e20, createdAt: -1e20, words: TWO_TO_64 },
    });
    const doc = readManuscript(text, '/home/s/essay.writer', [], NOW);
    expect(doc).toMatchObject({ timeSpent: 0, createdAt: UPDATED, words: 3, updatedAt: NOW });
  });
});

describe('a centre result', () => {
  const result = (sent: Record<string, unknown>) => normaliseResult(sent, () => new Date(NOW));
  it.each([
    ['word_count.count 1e20', { word_count: { count: 1e20, minimum: 250 } }, { word_count: { count: 0, minimum: 250, ok: true } }],
    ['word_count.minimum -1', { word_count: { count: 12, minimum: -1 } }, { word_count: { count: 12, minimum: 0, ok: true } }],
    ['a band of 1e20', { overall: { band: 1e20 } }, { overall: { band: null, score: 0 } }],
    ['a band off the scale falls back to the band score', { overall: { band: 12, score: 6.5, scale: 'ielts_band' } }, { overall: { band: 6.5, score: 6.5 } }],
    ['a score of 2^64', { overall: { score: TWO_TO_64, band: 7 } }, { overall: { band: 7, score: 7 } }],
    ['a percent score over 100', { overall: { score: 140, scale: 'percent' } }, { overall: { band: null, score: 0 } }],
    ['a criterion score of 1e21', { criteria: [{ key: 'grammar', score: 1e21, max: 9 }] }, { criteria: [{ score: 0, max: 9 }] }],
    ['a criterion maximum of 1e20', { criteria: [{ key: 'grammar', score: 5, max: 1e20 }] }, { criteria: [{ score: 5, max: 9 }] }],
  ])('%s', (_name, sent, expected) => {
    expect(result(sent)).toMatchObject(expected);
  });

  it.each([
    ['a score that is not a number', { overall: { score: 'n/a', level: 'B1' } }],
    ['a band of 1e400', { overall: { band: '1e400' } }],
  ])('keeps %s as NaN, shown as a dash and written as null', (_name, sent) => {
    const overall = result(sent)?.overall;
    expect(Number.isNaN(overall?.band ?? overall?.score)).toBe(true);
    expect(JSON.stringify(overall)).not.toMatch(/NaN|Infinity/);
  });

  it('bounds a stored assessment\'s own numbers and keeps its unknown fields without huge ones', () => {
    const stored = normaliseAssessment({
      id: 'a1',
      text: 'one two',
      wordCount: 1e20,
      applied: [TWO_TO_64, 1, -1],
      extra: { at: 1e21, kept: 4 },
      result: { word_count: { count: 1e20 } },
    });
    expect(stored).toMatchObject({ wordCount: 2, applied: [1], extra: { at: null, kept: 4 }, result: { word_count: { count: 0 } } });
  });
});

/** Every number in a JSON text, as the text writes it. */
function numbersIn(text: string): number[] {
  const found: number[] = [];
  JSON.parse(text, (_key, value: unknown) => {
    if (typeof value === 'number') found.push(value);
    return value;
  });
  return found;
}

describe('the library written after reading extreme numbers', () => {
  const EXTREMES = [1e21, -1e21, 1e20, -1e20, TWO_TO_64, -TWO_TO_64, -0, 1e-320, '1e400', '-1e400', 'NaN'];

  it.each(EXTREMES)('holds only safe numbers when every number was %s', (extreme) => {
    const every = {
      ...base,
      target: extreme,
      timerMinutes: extreme,
      timeSpent: extreme,
      words: extreme,
      createdAt: extreme,
      updatedAt: extreme,
      pending: { clientRef: 'r', text: 't', wordCount: extreme },
      assessments: [
        {
          id: 'a1',
          text: 'one',
          wordCount: extreme,
          applied: [extreme],
          result: {
            overall: { score: extreme, band: extreme },
            criteria: [{ key: 'grammar', score: extreme, max: extreme }],
            word_count: { count: extreme, minimum: extreme },
            band_up: { target: extreme },
          },
        },
      ],
    };
    const library = parseLibrary(JSON.stringify({ documents: [every], activity: { '2026-03-04': extreme } }), NOW);
    const text = serialiseLibrary(library, new Date(NOW));
    for (const n of numbersIn(text)) {
      expect(Number.isFinite(n) && Math.abs(n) <= Number.MAX_SAFE_INTEGER, `${n} in ${text}`).toBe(true);
    }
    const [doc] = parseLibrary(text, NOW).documents;
    expect(Math.abs(doc?.createdAt ?? Infinity)).toBeLessThanOrEqual(8.64e15);
    expect(new Date(doc?.updatedAt ?? Number.NaN).getTime()).not.toBeNaN();
  });
});
