import type { Issue } from './result';

export interface EssayRun {
  text: string;
  /** The index of the issue that marks this run; null for plain text. */
  issue: number | null;
}

/** The assessed text cut into paragraphs of plain and marked runs; each issue marks the first free occurrence of its quotation. */
export function markEssay(text: string, issues: readonly Pick<Issue, 'quote'>[]): EssayRun[][] {
  const claimed: { start: number; end: number; issue: number }[] = [];
  issues.forEach(({ quote }, index) => {
    if (!quote) return;
    for (let at = text.indexOf(quote); at >= 0; at = text.indexOf(quote, at + 1)) {
      const end = at + quote.length;
      if (claimed.some((c) => at < c.end && c.start < end)) continue;
      claimed.push({ start: at, end, issue: index });
      return;
    }
  });
  claimed.sort((a, b) => a.start - b.start);

  const runs: EssayRun[] = [];
  let cursor = 0;
  for (const passage of claimed) {
    if (passage.start > cursor) runs.push({ text: text.slice(cursor, passage.start), issue: null });
    runs.push({ text: text.slice(passage.start, passage.end), issue: passage.issue });
    cursor = passage.end;
  }
  if (cursor < text.length) runs.push({ text: text.slice(cursor), issue: null });

  const paragraphs: EssayRun[][] = [[]];
  for (const run of runs) {
    run.text.split(/\n{2,}/).forEach((piece, i) => {
      if (i > 0) paragraphs.push([]);
      if (piece) paragraphs[paragraphs.length - 1]?.push({ text: piece, issue: run.issue });
    });
  }
  return paragraphs.filter((runsOf) => runsOf.some((run) => run.text.trim() !== ''));
}
