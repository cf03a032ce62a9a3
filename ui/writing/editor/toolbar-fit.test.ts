import { describe, expect, it } from 'vitest';
import { barWidth, spilledTools, type BarTool } from './toolbar-fit';

const tools: BarTool[] = [
  { id: 'a', group: 0 },
  { id: 'b', group: 0 },
  { id: 'c', group: 1 },
  { id: 'd', group: 2 },
];
const m = { frame: 10, select: 100, tool: 32, separator: 11, gap: 2 };
const all = new Set(tools.map((t) => t.id));
// select, sep, a, b, sep, c, gap, d: 8 neighbours.
const full = 10 + 100 + 11 + 64 + 11 + 32 + 0 + 32 + 7 * 2;

describe('barWidth', () => {
  it('counts the select, the tools, a separator before each group but the last and the gaps between them', () => {
    expect(barWidth(tools, all, false, m)).toBe(full);
  });
  it('drops an emptied group with its separator and adds the More button', () => {
    // select, sep, a, b, gap, d, More.
    expect(barWidth(tools, new Set(['a', 'b', 'd']), true, m)).toBe(10 + 100 + 11 + 64 + 32 + 32 + 6 * 2);
  });
});

describe('spilledTools', () => {
  const order = ['c', 'd', 'b'];
  it.each([
    ['room for everything', full, []],
    // Without c: select, sep, a, b, gap, d, More = 249.
    ['one pixel short: the first in line goes and the More button comes', full - 1, ['c']],
    ['the More button costs room too', 248, ['c', 'd']],
    ['never more than the order names', 50, ['c', 'd', 'b']],
  ])('%s', (_name, room, expected) => {
    expect([...spilledTools(tools, order, room, m)]).toEqual(expected);
  });
});
