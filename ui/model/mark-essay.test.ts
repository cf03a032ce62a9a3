import { describe, expect, it } from 'vitest';
import { markEssay } from './mark-essay';
import { DIFF_CELL_LIMIT, wordDiff, type DiffWork } from './word-diff';

const q = (...quotes: string[]) => quotes.map((quote) => ({ quote }));

describe('markEssay', () => {
  it('marks the first and second occurrences for two issues with one quotation, and not a third', () => {
    const marked = markEssay('a cat and a cat', q('cat', 'cat', 'cat'));
    expect(marked).toEqual([
      [
        { text: 'a ', issue: null },
        { text: 'cat', issue: 0 },
        { text: ' and a ', issue: null },
        { text: 'cat', issue: 1 },
      ],
    ]);
  });

  it('continues a mark that spans a paragraph break into the next paragraph', () => {
    expect(markEssay('One end.\n\nTwo start here.', q('end.\n\nTwo'))).toEqual([
      [
        { text: 'One ', issue: null },
        { text: 'end.', issue: 0 },
      ],
      [
        { text: 'Two', issue: 0 },
        { text: ' start here.', issue: null },
      ],
    ]);
  });

  it('drops empty pieces and paragraphs of white space, and skips quotations that are absent or overlap', () => {
    expect(markEssay('\n\nFirst.\n\n \n\n\nSecond.\n\n', q('missing', 'First.', 'irst'))).toEqual([
      [{ text: 'First.', issue: 1 }],
      [{ text: 'Second.', issue: null }],
    ]);
  });

  it('keeps a single line break inside its paragraph', () => {
    expect(markEssay('Dear Sir,\nI write.', [])).toEqual([[{ text: 'Dear Sir,\nI write.', issue: null }]]);
  });
});

describe('wordDiff', () => {
  it('marks a replaced phrase as one run on each side, with the space between its words', () => {
    expect(wordDiff('I has went home', 'I have gone home')).toEqual({
      before: [
        { op: 'same', text: 'I ' },
        { op: 'del', text: 'has went' },
        { op: 'same', text: ' home' },
      ],
      after: [
        { op: 'same', text: 'I ' },
        { op: 'ins', text: 'have gone' },
        { op: 'same', text: ' home' },
      ],
    });
  });

  it('keeps a space beside a lone change unmarked, and handles changes at the ends', () => {
    expect(wordDiff('big dogs bark', 'dogs bark loudly')).toEqual({
      before: [
        { op: 'del', text: 'big' },
        { op: 'same', text: ' dogs bark' },
      ],
      after: [
        { op: 'same', text: 'dogs bark ' },
        { op: 'ins', text: 'loudly' },
      ],
    });
  });

  it('gives one same run for equal sentences and everything changed for disjoint ones', () => {
    expect(wordDiff('a b', 'a b')).toEqual({ before: [{ op: 'same', text: 'a b' }], after: [{ op: 'same', text: 'a b' }] });
    expect(wordDiff('x y', 'p q')).toEqual({ before: [{ op: 'del', text: 'x y' }], after: [{ op: 'ins', text: 'p q' }] });
  });

  it('keeps the work linear for very long rewrites: shared ends stay, the middle reads as replaced', () => {
    const words = (n: number, word: string) => Array.from({ length: n }, (_, i) => `${word}${i}`).join(' ');
    // "shared" in the middle would stay as it is in the exact comparison; the bounded one reads it as replaced.
    const before = `Start here ${words(1500, 'old')} shared ${words(1500, 'old')} end.`;
    const after = `Start here ${words(1500, 'new')} shared ${words(1500, 'new')} end.`;
    const work: DiffWork = { cells: 0 };
    const diff = wordDiff(before, after, work);
    expect(work.cells).toBeLessThanOrEqual(DIFF_CELL_LIMIT);
    expect(diff.before.map((run) => run.op)).toEqual(['same', 'del', 'same']);
    expect(diff.after.map((run) => run.op)).toEqual(['same', 'ins', 'same']);
    expect(diff.before[0]!.text).toBe('Start here ');
    expect(diff.after[2]!.text).toBe(' end.');
    expect(diff.before.map((run) => run.text).join('')).toBe(before);
    expect(diff.after.map((run) => run.text).join('')).toBe(after);
  });

  it('counts the table it fills for ordinary sentences', () => {
    const work: DiffWork = { cells: 0 };
    wordDiff('I has went home', 'I have gone home', work);
    expect(work.cells).toBe(49);
  });
});
