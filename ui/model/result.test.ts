import { describe, expect, it } from 'vitest';
import en from '../i18n/catalogues/en';
import { jsonBytesAtMost, normaliseResult, RESULT_LIMITS, resultBytes } from './result';
import {
  assessedTime,
  bandText,
  bandUpTarget,
  criterionScoreText,
  modelLabel,
  overallLabel,
  resultScoreText,
  roundedScore,
  scoreText,
} from './score-text';
import { normaliseAssessments } from './stored';

const NOW = () => new Date('2025-03-05T09:00:00.000Z');
const overallOf = (overall: unknown) => normaliseResult({ overall }, NOW)!.overall;

describe('normaliseResult', () => {
  it('gives nothing for what is not an object', () => {
    for (const value of [null, undefined, 'text', 5, [1]]) expect(normaliseResult(value)).toBeNull();
  });

  it('fills every default for an empty result', () => {
    expect(normaliseResult({}, NOW)).toEqual({
      mode: 'full',
      overall: { score: 0, scale: 'ielts_band', band: null, level: null, label: '', summary: '' },
      criteria: [],
      word_count: { count: 0, minimum: 0, ok: true },
      issues: [],
      rewrites: [],
      next_steps: [],
      band_up: null,
      created_at: '2025-03-05T09:00:00.000Z',
    });
  });

  it.each([
    [{ level: 'B2', score: 71 }, { score: 71, scale: 'cefr', band: null, level: 'B2' }],
    [{ band: '6.5' }, { score: 6.5, scale: 'ielts_band', band: 6.5 }],
    [{ score: 7 }, { score: 7, scale: 'ielts_band', band: null }],
    [{ score: 7, scale: 'ielts_band' }, { score: 7, band: 7 }],
    [{ score: 72, scale: 'percent' }, { score: 72, scale: 'percent', band: null }],
    [{ score: 'lots' }, { score: NaN }],
    [{ level: 'B9', score: 50 }, { level: null, scale: 'ielts_band' }],
  ])('reads the overall %j', (sent, expected) => {
    expect(overallOf(sent)).toMatchObject(expected);
  });

  it('keeps usable entries and drops the rest without stopping', () => {
    const result = normaliseResult({
      mode: 'quick',
      model: 'writer-large-2',
      exam: 'cefr',
      criteria: [null, { key: 'grammar', score: '5' }, 'x', { name: 'Own', max: 100, strengths: ['good', '  ', 3] }],
      issues: [
        { quote: 'teh', type: 'typo', severity: 'high', suggestion: 'the' },
        { quote: '' },
        null,
        { quote: 'x', type: 'coherence', severity: 'major' },
      ],
      rewrites: [{ original: 'a', improved: 'b' }, { original: 'a' }, null],
      next_steps: ['Plan first', '   ', 7, ' Read more '],
      word_count: { count: '180', minimum: 250, ok: false },
      band_up: { target: 7, focus: 'Linking' },
      created_at: '2025-01-01T00:00:00Z',
    })!;
    expect(result).toMatchObject({ mode: 'quick', model: 'writer-large-2', exam: 'cefr', created_at: '2025-01-01T00:00:00Z' });
    expect(result).not.toHaveProperty('task');
    expect(result.criteria).toEqual([
      { key: 'grammar', name: 'grammar', score: 5, max: 9, summary: '', strengths: [], improvements: [] },
      { key: '', name: 'Own', score: 0, max: 100, summary: '', strengths: ['good'], improvements: [] },
    ]);
    expect(result.issues).toEqual([
      { quote: 'teh', type: 'style', severity: 'minor', suggestion: 'the', explanation: '' },
      { quote: 'x', type: 'coherence', severity: 'major', suggestion: '', explanation: '' },
    ]);
    expect(result.rewrites).toEqual([{ original: 'a', improved: 'b', why: '' }]);
    expect(result.next_steps).toEqual(['Plan first', ' Read more ']);
    expect(result.word_count).toEqual({ count: 180, minimum: 250, ok: false });
    expect(result.band_up).toEqual({ target: 7, focus: 'Linking' });
  });
});

describe('odd values from a centre', () => {
  const nested = (depth: number): Record<string, unknown> => (depth <= 1 ? { focus: 'deep' } : { focus: 'deep', inner: nested(depth - 1) });

  it('reads keys, names, maxima and counts that are not what they should be as their defaults', () => {
    const result = normaliseResult({
      criteria: [{ key: { a: 1 }, name: ['x'], max: 'lots', score: null }, { key: 7, max: null }],
      word_count: { count: 'many', minimum: {} },
    })!;
    expect(result.criteria.map((c) => [c.key, c.name, c.max, c.score])).toEqual([
      ['', '', 9, 0],
      ['7', '7', 9, 0],
    ]);
    expect(result.word_count).toEqual({ count: 0, minimum: 0, ok: true });
  });

  it.each([
    [{ target: { band: 7 } }, '—'],
    [{ target: null }, '—'],
    [{ target: '  ' }, '—'],
    [{ target: 7 }, '7.0'],
    [{ target: 'B2' }, 'B2'],
  ])('writes the band-up target of %j as %j', (bandUp, text) => {
    expect(bandUpTarget(normaliseResult({ band_up: bandUp })!.band_up)).toBe(text);
  });

  it.each([
    ['2025-03-05T09:00:00Z', Date.parse('2025-03-05T09:00:00Z')],
    ['yesterday-ish', null],
    ['', null],
    ['+275760-09-13T00:00:00.001Z', null],
    [12345, null],
    [undefined, null],
  ])('reads the time %j as %j', (createdAt, time) => {
    expect(assessedTime(createdAt)).toBe(time);
  });

  it('writes a CEFR score that is not a number as a dash and keeps the level', () => {
    const overall = overallOf({ level: 'B1', score: 'n/a' });
    expect(scoreText(overall)).toMatchObject({ text: 'B1', value: 0 });
    expect(roundedScore(overall.score)).toBe('—');
    expect(roundedScore(67.6)).toBe('68');
    expect(scoreText(overallOf({ band: 'Infinity' }))).toMatchObject({ text: '—', value: null });
  });

  it('cuts a text over the limit with an ellipsis and a list over the limit, and says so', () => {
    const long = 'a'.repeat(RESULT_LIMITS.textChars + 1);
    const result = normaliseResult({
      overall: { summary: long },
      issues: Array.from({ length: 250 }, (_, i) => ({ quote: `q${i}` })),
      next_steps: ['fine'],
    })!;
    expect(result.overall.summary).toBe(`${'a'.repeat(RESULT_LIMITS.textChars)}…`);
    expect(result.issues).toHaveLength(RESULT_LIMITS.listEntries);
    expect(result.shortened).toBe(true);
    expect(normaliseResult({ overall: { summary: 'a'.repeat(RESULT_LIMITS.textChars) } })).not.toHaveProperty('shortened');
  });

  it.each([
    ['nested 16 deep', nested(16), true],
    ['nested 17 deep', nested(17), false],
    ['64 KB as JSON', { focus: 'x'.repeat(RESULT_LIMITS.keptBytes - 20) }, true],
    ['over 64 KB as JSON', { focus: 'x'.repeat(RESULT_LIMITS.keptBytes) }, false],
  ])('keeps band_up %s: %s', (_, bandUp, kept) => {
    const result = normaliseResult({ band_up: bandUp })!;
    expect(result.band_up).toEqual(kept ? bandUp : null);
    expect(result.shortened).toBe(kept ? undefined : true);
  });

  it('keeps a whole result within 2 MiB as JSON and still says so when read again', () => {
    const text = 'é'.repeat(RESULT_LIMITS.textChars);
    const sent = {
      criteria: Array.from({ length: 200 }, () => ({ key: 'grammar', summary: text, strengths: [text, text] })),
      issues: Array.from({ length: 200 }, () => ({ quote: text, explanation: text })),
    };
    const result = normaliseResult(sent)!;
    expect(resultBytes(result)).toBeLessThanOrEqual(RESULT_LIMITS.resultBytes);
    expect(result.shortened).toBe(true);
    expect(result.criteria.length).toBeGreaterThan(0);
    const again = normaliseResult(JSON.parse(JSON.stringify(result)))!;
    expect(again.shortened).toBe(true);
    expect([again.criteria, again.issues]).toEqual([result.criteria, result.issues]);
  });
});

describe('jsonBytesAtMost', () => {
  const exact = (value: unknown) => new TextEncoder().encode(JSON.stringify(value)).byteLength;
  it.each([
    ['plain text', 'plain'],
    ['quotes and backslashes', '"\\"\\'],
    ['control characters, written as \\u escapes', '\u0001\u001f\u0000'],
    ['Cyrillic and Uzbek letters', 'Ўзбекча oʻqish'],
    ['a character outside the first plane', '𝒜😀'],
    ['a lone surrogate', '\ud800x'],
    ['the longest numbers', [-1.7976931348623157e308, 5e-324, -0.000001234567890123456, 123456789012345680000]],
    ['nested objects with escaped keys', { 'k\u0001"': { a: [true, false, null, { '': '' }] } }],
    ['empty containers', { a: [], b: {} }],
  ])('is never below the exact size: %s', (_, value) => {
    expect(jsonBytesAtMost(value)).toBeGreaterThanOrEqual(exact(value));
  });
});

describe('score texts', () => {
  it.each([
    [overallOf({ level: 'B2', score: 71 }), 'B2', 71],
    [overallOf({ band: 6.5 }), '6.5', 6.5],
    [overallOf({ score: 7 }), '7.0', 7],
    [overallOf({ score: 72, scale: 'percent' }), '72', 72],
    [overallOf({ score: 72.6, scale: 'percent' }), '73', 72.6],
    [overallOf({ score: 'abc' }), '—', null],
    [overallOf(undefined), '0.0', 0],
    [6, '6.0', 6],
    [null, '—', null],
  ])('scoreText(%j) reads %s', (overall, text, value) => {
    expect(scoreText(overall)).toMatchObject({ text, value });
  });

  it('marks a quick check’s score as an estimate', () => {
    expect(resultScoreText(normaliseResult({ mode: 'quick', overall: { band: 6 } }))).toBe('≈6.0');
    expect(resultScoreText(normaliseResult({ mode: 'quick', overall: { score: 'x' } }))).toBe('—');
    expect(resultScoreText(normaliseResult({ overall: { band: 6 } }))).toBe('6.0');
  });

  it.each([
    [6, '6.0'],
    [6.5, '6.5'],
    [6.25, '6.3'],
    [NaN, '—'],
  ])('bandText(%d) is %s', (n, text) => {
    expect(bandText(n)).toBe(text);
  });

  it.each([
    [{ label: 'Own words', band: 6 }, 'Own words'],
    [{ level: 'C1', score: 80 }, 'Advanced'],
    [{ band: 6.5 }, 'Competent user'],
    [{ score: 5.5 }, 'Modest user'],
    [{ score: 70, scale: 'percent' }, ''],
  ])('overall label of %j is %j', (sent, label) => {
    expect(overallLabel(overallOf(sent), en)).toBe(label);
  });

  it.each([
    ['writer-large-2-1', 'Writer Large 2.1'],
    ['alpha_beta 3', 'Alpha Beta 3'],
    ['v2-large', 'V2 Large'],
    ['--lumora__fast--', 'Lumora Fast'],
  ])('modelLabel(%s) is %s', (id, label) => {
    expect(modelLabel(id)).toBe(label);
  });

  it('writes a criterion on the band scale with one decimal and any other as it is', () => {
    expect(criterionScoreText({ score: 6, max: 9 })).toBe('6.0');
    expect(criterionScoreText({ score: 18, max: 25 })).toBe('18');
  });
});

describe('stored assessments', () => {
  it('normalise their results again and drop those without an id or a usable result', () => {
    const list = normaliseAssessments([
      { id: 'a1', result: { overall: { band: '7' } }, text: 'Two words', applied: [1, 'x', -1, 2], extra: true },
      { id: 'a2', result: 'broken' },
      { result: {} },
      { id: 5, result: {} },
      null,
    ]);
    expect(list).toHaveLength(1);
    expect(list[0]).toMatchObject({ id: 'a1', extra: true, wordCount: 2, applied: [1, 2], result: { overall: { band: 7 } } });
    expect(normaliseAssessments('no')).toEqual([]);
  });
});
