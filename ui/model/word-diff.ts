export type DiffOp = 'same' | 'del' | 'ins';

export interface DiffRun {
  op: DiffOp;
  text: string;
}

interface Token {
  op: DiffOp;
  text: string;
}

const tokens = (sentence: string): string[] => sentence.split(/(\s+)/).filter(Boolean);
const blank = (text: string): boolean => /^\s+$/.test(text);

/** A space between two changed words belongs to the change, so a replaced phrase reads as one run. */
function runsOf(side: Token[]): DiffRun[] {
  const ops = side.map((token, i) => {
    if (!blank(token.text)) return token.op;
    let before: DiffOp | undefined;
    for (let k = i - 1; k >= 0 && before === undefined; k--) if (!blank(side[k]!.text)) before = side[k]!.op;
    let after: DiffOp | undefined;
    for (let k = i + 1; k < side.length && after === undefined; k++) if (!blank(side[k]!.text)) after = side[k]!.op;
    return before !== undefined && before === after && before !== 'same' ? before : 'same';
  });
  const runs: DiffRun[] = [];
  side.forEach((token, i) => {
    const op = ops[i]!;
    const last = runs[runs.length - 1];
    if (last && last.op === op) last.text += token.text;
    else runs.push({ op, text: token.text });
  });
  return runs;
}

/** Beyond this many table cells (tokens before × tokens after) the exact comparison is not worth its cost. */
export const DIFF_CELL_LIMIT = 250_000;

export interface DiffWork {
  /** Cells of the longest-common-subsequence table filled. */
  cells: number;
}

/** Longest common subsequence of two token lists, walked from the start into both sides. */
function exact(a: readonly string[], b: readonly string[], left: Token[], right: Token[], work?: DiffWork): void {
  // lcs[i][j]: the longest common subsequence of a[i..] and b[j..].
  const lcs = Array.from({ length: a.length + 1 }, () => new Array<number>(b.length + 1).fill(0));
  for (let i = a.length - 1; i >= 0; i--) {
    for (let j = b.length - 1; j >= 0; j--) {
      lcs[i]![j] = a[i] === b[j] ? lcs[i + 1]![j + 1]! + 1 : Math.max(lcs[i + 1]![j]!, lcs[i]![j + 1]!);
    }
  }
  if (work) work.cells += a.length * b.length;
  let i = 0;
  let j = 0;
  while (i < a.length && j < b.length) {
    if (a[i] === b[j]) {
      left.push({ op: 'same', text: a[i++]! });
      right.push({ op: 'same', text: b[j++]! });
    } else if (lcs[i + 1]![j]! >= lcs[i]![j + 1]!) {
      left.push({ op: 'del', text: a[i++]! });
    } else {
      right.push({ op: 'ins', text: b[j++]! });
    }
  }
  while (i < a.length) left.push({ op: 'del', text: a[i++]! });
  while (j < b.length) right.push({ op: 'ins', text: b[j++]! });
}

/**
 * Word-level difference of a sentence and its rewrite, by the longest common subsequence of their tokens.
 * For very long texts the shared beginning and end stay the same and what lies between is shown as
 * replaced: linear work instead of a table that grows with the product of both lengths.
 */
export function wordDiff(before: string, after: string, work?: DiffWork): { before: DiffRun[]; after: DiffRun[] } {
  const a = tokens(before);
  const b = tokens(after);
  const left: Token[] = [];
  const right: Token[] = [];
  if (a.length * b.length <= DIFF_CELL_LIMIT) {
    exact(a, b, left, right, work);
    return { before: runsOf(left), after: runsOf(right) };
  }
  let head = 0;
  while (head < a.length && head < b.length && a[head] === b[head]) head++;
  let tail = 0;
  while (tail < a.length - head && tail < b.length - head && a[a.length - 1 - tail] === b[b.length - 1 - tail]) tail++;
  for (let k = 0; k < a.length; k++) left.push({ op: k < head || k >= a.length - tail ? 'same' : 'del', text: a[k]! });
  for (let k = 0; k < b.length; k++) right.push({ op: k < head || k >= b.length - tail ? 'same' : 'ins', text: b[k]! });
  return { before: runsOf(left), after: runsOf(right) };
}
