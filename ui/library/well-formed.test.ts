import { describe, expect, it } from 'vitest';
import { replaceLoneSurrogates, wellFormed, wellFormedValue } from './well-formed';

const HIGH = '\uD83D';
const LOW = '\uDE00';
const PAIR = HIGH + LOW; // 😀

describe('well-formed text', () => {
  it.each([
    ['plain text', 'abc', 'abc'],
    ['empty', '', ''],
    ['a whole pair', `a${PAIR}b`, `a${PAIR}b`],
    ['a high half at the end', `abc${HIGH}`, 'abc\uFFFD'],
    ['a low half at the start', `${LOW}abc`, '\uFFFDabc'],
    ['a pair the wrong way round', `${LOW}${HIGH}`, '\uFFFD\uFFFD'],
    ['two high halves before a low one', `${HIGH}${HIGH}${LOW}`, `\uFFFD${PAIR}`],
    ['a high half before a letter', `${HIGH}x${LOW}`, '\uFFFDx\uFFFD'],
  ])('%s', (_name, text, expected) => {
    expect(wellFormed(text)).toBe(expected);
    expect(replaceLoneSurrogates(text)).toBe(expected);
  });

  it('mends texts and keys at any depth and shares the parts that need nothing', () => {
    const clean = { n: 1, list: ['x'], ok: true };
    const value = { title: `T${HIGH}`, clean, deep: [{ [`k${LOW}`]: [`v${HIGH}`, null, 2] }] };
    const mended = wellFormedValue(value);
    expect(mended).toEqual({ title: 'T\uFFFD', clean, deep: [{ 'k\uFFFD': ['v\uFFFD', null, 2] }] });
    expect(mended.clean).toBe(clean);
    expect(wellFormedValue(clean)).toBe(clean);
    expect(value.title).toBe(`T${HIGH}`);
  });

  it('keeps a "__proto__" key as a key', () => {
    const value = JSON.parse(`{"__proto__": "${'\\ud83d'}"}`) as Record<string, unknown>;
    expect(Object.keys(wellFormedValue(value))).toEqual(['__proto__']);
  });
});
