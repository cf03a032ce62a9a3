import { textWithSegments, type TextSegment } from './text';
import type { Issue } from './result';

const straight = (text: string): string => text.replace(/[’‘]/g, "'").replace(/[“”]/g, '"');

/**
 * Where a correction's quotation stands in a text: the occurrence nearest to `near` (earlier on a tie);
 * failing that, the first one once curly and straight quotes are treated alike. -1 when absent.
 */
export function findQuote(text: string, quote: string, near: number): number {
  if (!quote) return -1;
  let best = -1;
  for (let at = text.indexOf(quote); at >= 0; at = text.indexOf(quote, at + 1)) {
    if (best < 0 || Math.abs(at - near) < Math.abs(best - near)) best = at;
  }
  if (best >= 0) return best;
  return straight(text).indexOf(straight(quote));
}

/** A DOM range over extracted-text offsets; null when either end falls on a break that belongs to no text node. */
export function rangeFromOffsets(segments: readonly TextSegment[], start: number, end: number): Range | null {
  const from = segments.find((s) => s.start <= start && start < s.end);
  const to = segments.find((s) => s.start < end && end <= s.end);
  if (!from || !to) return null;
  const range = (from.node.ownerDocument ?? document).createRange();
  range.setStart(from.node, start - from.start);
  range.setEnd(to.node, end - to.start);
  return range;
}

/** Where the quotation stood in the assessed text: edits before it shift the passage but do not confuse the match. */
export function quoteHint(assessedText: string, quote: string): number {
  return Math.max(0, assessedText.indexOf(quote));
}

export function locateIssue(root: Node, issue: Pick<Issue, 'quote'>, assessedText: string): Range | null {
  const { text, segments } = textWithSegments(root);
  const at = findQuote(text, issue.quote, quoteHint(assessedText, issue.quote));
  return at < 0 ? null : rangeFromOffsets(segments, at, at + issue.quote.length);
}
