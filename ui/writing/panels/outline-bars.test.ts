import { describe, expect, it } from 'vitest';
import type { BlockRecord } from '../stats/measure';
import { outlineBars, rowNumber } from './outline-bars';

const block = (words: number, empty = words === 0): BlockRecord => ({ label: '', words, hinted: false, empty });

describe('outlineBars', () => {
  it.each([
    ['10, 50 and an empty block', [block(10), block(50), block(0)], [20, 100, 0]],
    ['one word beside a hundred gets the minimum', [block(1), block(100)], [6, 100]],
    ['text without words still shows', [block(0, false), block(4)], [6, 100]],
    ['only empty blocks', [block(0), block(0)], [0, 0]],
    ['nothing', [], []],
  ])('%s', (_name, blocks, widths) => {
    expect(outlineBars(blocks)).toEqual(widths);
  });

  it('numbers rows with at least two digits', () => {
    expect([0, 8, 9, 99].map(rowNumber)).toEqual(['01', '09', '10', '100']);
  });
});
