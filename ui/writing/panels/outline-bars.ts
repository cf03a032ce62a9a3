import type { BlockRecord } from '../stats/measure';

/** Bar widths in per cent: none for an empty block, else its share of the longest block, at least 6 %. */
export function outlineBars(blocks: readonly BlockRecord[]): number[] {
  let longest = 1;
  for (const block of blocks) if (block.words > longest) longest = block.words;
  return blocks.map((block) => (block.empty ? 0 : Math.max(6, (block.words / longest) * 100)));
}

/** "01", "02", … */
export function rowNumber(index: number): string {
  return String(index + 1).padStart(2, '0');
}
