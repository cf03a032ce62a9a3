import { rangeFromOffsets } from '../../model/find-quote';
import { isBlock, manuscriptBlocks } from '../stats/measure';
import { blockTextWithSegments } from '../../model/text';
import { checkType, type CheckType } from './kinds';
import type { EngineSettings, Finding } from './protocol';

/** One instant check in the live text. The range is live: edits elsewhere move it along. */
export interface CheckMark {
  /** Stable while the block's text is unchanged: the block's place and the finding's. */
  key: string;
  type: CheckType;
  finding: Finding;
  /** The block's text as checked, and the finding's place in the engine's list for it. */
  text: string;
  index: number;
  range: Range;
}

interface Checked {
  text: string;
  findings: Finding[];
}

export interface CheckEngineLike {
  check(settings: EngineSettings, texts: string[]): Promise<Finding[][] | null>;
}

/**
 * The checks of one manuscript, block by block: a block is sent to the engine only when its text differs from the
 * text last checked, and its findings stay tied to the block element, so edits in other blocks never move them.
 */
export function createBlockChecks(root: Element, engine: CheckEngineLike) {
  let checked = new WeakMap<Element, Checked>();
  let settingsKey = '';

  /**
   * Checks the blocks whose text changed; false when the engine failed and nothing more was learnt. The blocks
   * `first` picks (those the student sees) go to the engine one by one before the others, and `checkedSome` runs
   * as each one's findings are in, so that its marks can be painted while the rest are still being checked.
   */
  async function refresh(
    settings: EngineSettings,
    first: (el: Element) => boolean = () => false,
    checkedSome: () => void = () => {},
  ): Promise<boolean> {
    const key = JSON.stringify(settings);
    if (key !== settingsKey) {
      // Other words or dialect: every block's findings may differ.
      checked = new WeakMap();
      settingsKey = key;
    }
    const stale: { el: Element; text: string }[] = [];
    for (const el of manuscriptBlocks(root)) {
      const { text } = blockTextWithSegments(el, isBlock);
      if (checked.get(el)?.text !== text) stale.push({ el, text });
    }
    if (stale.length === 0) return true;
    const soon: typeof stale = [];
    const rest: typeof stale = [];
    for (const s of stale) (first(s.el) ? soon : rest).push(s);
    // A block on screen goes on its own, so its marks show as soon as it is checked: while the engine's code is still
    // cold (the first editor of a run) one paragraph takes hundreds of milliseconds.
    const batches = soon.length > 0 ? [...soon.map((s) => [s]), ...(rest.length > 0 ? [rest] : [])] : [stale];
    for (const [i, batch] of batches.entries()) {
      const findings = await engine.check(settings, batch.map((s) => s.text));
      if (!findings || key !== settingsKey) return false;
      batch.forEach(({ el, text }, j) => checked.set(el, { text, findings: findings[j] ?? [] }));
      if (i < batches.length - 1) checkedSome();
    }
    return true;
  }

  /** The marks of every block whose current text is the text that was checked. */
  function marks(): CheckMark[] {
    const out: CheckMark[] = [];
    manuscriptBlocks(root).forEach((el, blockIndex) => {
      const { text, segments } = blockTextWithSegments(el, isBlock);
      const known = checked.get(el);
      if (!known || known.text !== text) return;
      known.findings.forEach((finding, index) => {
        if (finding.end <= finding.start) return;
        const range = rangeFromOffsets(segments, finding.start, finding.end);
        if (!range) return;
        out.push({ key: `${blockIndex}:${index}:${finding.start}`, type: checkType(finding.kind), finding, text, index, range });
      });
    });
    return out;
  }

  /** Forgets a block's findings so that the next refresh checks it again. */
  function forget(text: string): void {
    for (const el of manuscriptBlocks(root)) if (checked.get(el)?.text === text) checked.delete(el);
  }

  return { refresh, marks, forget };
}

export type BlockChecks = ReturnType<typeof createBlockChecks>;

/** Whether two ranges share any text. */
export function overlaps(a: Range, b: Range): boolean {
  return a.compareBoundaryPoints(Range.START_TO_END, b) > 0 && a.compareBoundaryPoints(Range.END_TO_START, b) < 0;
}

/** The marks no centre correction covers: where both speak of the same words, only the centre's shows. */
export function besideCorrections(marks: readonly CheckMark[], corrections: readonly Range[]): CheckMark[] {
  if (corrections.length === 0) return [...marks];
  return marks.filter((mark) => !corrections.some((c) => overlaps(mark.range, c)));
}

/** The mark under a point of the text (a caret), if any. */
export function markAt(marks: readonly CheckMark[], node: Node, offset: number): CheckMark | null {
  for (const mark of marks) {
    try {
      if (mark.range.comparePoint(node, offset) === 0) return mark;
    } catch {
      // A point outside the range's document is in no mark.
    }
  }
  return null;
}
