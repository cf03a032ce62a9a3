import { correctionsWanted, highlightName, issueRanges, passageAsked } from '../../assessment/highlights';
import { library } from '../../library/library';
import { ISSUE_TYPES, type Assessment } from '../../model/result';
import type { CheckMark } from '../checks/block-checks';
import { CHECK_TYPES } from '../checks/kinds';
import { blockOf } from '../stats/measure';
import { nearView, type NearView } from './near-view';

/** The pause after the last edit before the marks follow the text and the checks look at it again. */
export const MARK_DELAY_MS = 300;
export const FLASH_MS = 1600;
const FLASH = 'lm-flash';
export const FIND_MATCHES = 'lm-find';
export const FIND_CURRENT = 'lm-find-current';

export const checkHighlightName = (type: string): string => `lm-check-${type}`;

/** The web view's custom highlight registry, when it has one; without it nothing is painted. */
function highlightRegistry(): HighlightRegistry | null {
  return typeof CSS !== 'undefined' && 'highlights' in CSS && typeof Highlight === 'function' ? CSS.highlights : null;
}

/**
 * The registry as this editor last wrote it. A name is registered again only when what it stands for changed: a new
 * Highlight has the web view find and repaint every one of its marks afresh.
 */
function keptRegistry(registry: HighlightRegistry | null) {
  const kept = new Map<string, readonly unknown[]>();
  const same = (a: readonly unknown[], b: readonly unknown[]) => a.length === b.length && a.every((x, i) => x === b[i]);
  return {
    /** `sources` say what the ranges are made from; an empty list takes the name away. */
    set(name: string, sources: readonly unknown[], ranges: () => AbstractRange[]): void {
      const last = kept.get(name);
      if (last && same(last, sources)) return;
      if (sources.length === 0) {
        kept.delete(name);
        registry?.delete(name);
        return;
      }
      kept.set(name, sources);
      registry?.set(name, new Highlight(...ranges()));
    },
    clear(): void {
      for (const name of kept.keys()) registry?.delete(name);
      kept.clear();
    },
  };
}

// A fixed range of a mark, made once: a mark's text node stays as long as the mark does.
const fixedRanges = new WeakMap<CheckMark, StaticRange>();

// Only the marks of the block under the caret are painted as live ranges (they follow its edits), the others as
// fixed ranges, which stay right because an edit elsewhere leaves their text nodes alone: an engine updates every
// live range at each edit of the document, and a fixed range it never touches.
function painted(mark: CheckMark, live: boolean): AbstractRange {
  if (live || typeof StaticRange !== 'function') return mark.range;
  let fixed = fixedRanges.get(mark);
  if (!fixed) {
    const r = mark.range;
    fixed = new StaticRange({ startContainer: r.startContainer, startOffset: r.startOffset, endContainer: r.endContainer, endOffset: r.endOffset });
    fixedRanges.set(mark, fixed);
  }
  return fixed;
}

export interface EditorMarks {
  /** The one notion of which blocks are in or near the view. */
  near: NearView;
  /** The newest assessment's corrections in the live text, worked out once per change of the text or the assessment. */
  corrections(): Range[];
  /** The instant checks' marks; those of the blocks near the view are painted, the block under the caret's live. */
  checks(marks: readonly CheckMark[], caretBlock: Element | null): void;
  /** Find's matches, the current one apart; an empty list clears them. */
  find(matches: readonly Range[], current: number): void;
  /** Brings a passage into view and lights it up for a moment. */
  flash(range: Range): void;
  /** Brings a passage into view: its top at 1/2.6 of the stage's height. */
  reveal(range: Range): void;
  stop(): void;
}

/**
 * The one owner of the open editor's highlights: the centre's corrections, the instant checks, the flash of a
 * passage shown and find's matches.
 */
export function editorMarks(root: HTMLElement, docId: string): EditorMarks {
  const registry = keptRegistry(highlightRegistry());
  // WebKitGTK 2.50 draws no text decoration in a highlight, so the style sheet tints the marks there instead of
  // underlining them. Can go once WebKitGTK draws a highlight's underline.
  const ua = navigator.userAgent;
  if (/AppleWebKit/.test(ua) && !/Chrom(e|ium)\//.test(ua)) root.ownerDocument.documentElement.dataset.checkMarks = 'tint';

  let stopped = false;
  let textChanged = true;
  let worked: { assessment: Assessment | undefined; byType: ReturnType<typeof issueRanges> } | null = null;
  const latest = () => library.libraryStore.get().documents.find((d) => d.id === docId)?.assessments[0];

  function correctionsByType(): ReturnType<typeof issueRanges> {
    const assessment = latest();
    if (!worked || textChanged || worked.assessment !== assessment) {
      worked = { assessment, byType: assessment ? issueRanges(root, assessment) : new Map() };
      textChanged = false;
    }
    return worked.byType;
  }

  function paintCorrections(): void {
    if (stopped) return;
    const byType = correctionsWanted.get() === docId ? correctionsByType() : new Map<string, Range[]>();
    for (const type of ISSUE_TYPES) {
      const ranges = byType.get(type) ?? [];
      registry.set(highlightName(type), ranges, () => ranges);
    }
  }

  let checkMarks: readonly CheckMark[] = [];
  let caret: Element | null = null;
  const blockOfMark = (mark: CheckMark) => blockOf(mark.range.startContainer, root);
  const nearMark = (mark: CheckMark) => {
    const block = blockOfMark(mark);
    return block !== null && near.has(block);
  };

  function paintChecks(): void {
    for (const type of CHECK_TYPES) {
      const shown = checkMarks.filter((m) => m.type === type && nearMark(m));
      const live = shown.map((m) => caret?.contains(m.range.startContainer) === true);
      // Only types with marks are registered, so an editor without findings has no highlight of ours.
      registry.set(checkHighlightName(type), shown.flatMap((m, i) => [m, live[i]]), () => shown.map((m, i) => painted(m, live[i] === true)));
    }
  }

  // Only the marks of blocks near the view are registered, the others as they scroll near. Blink (the preview's
  // Chromium) rebuilds every highlight's marks after each edit and repaints each block holding one, so with a whole
  // draft's marks registered a keystroke repainted every marked block in reach. WebKitGTK 2.50 does not need it:
  // typing in a 5,000-word draft with every mark registered measured as with the near ones alone (bench/checks,
  // p50 5 ms, p95 7 ms either way). Can go once Blink keeps unchanged highlight marks across an edit.
  const near = nearView(root, (moved) => {
    if (!stopped && moved.some((block) => checkMarks.some((mark) => blockOfMark(mark) === block))) paintChecks();
  });

  let timer: ReturnType<typeof setTimeout> | undefined;
  // Only while the corrections are wanted is there anything to paint again; the checks ask for them themselves.
  const later = () => {
    if (correctionsWanted.get() !== docId) return;
    clearTimeout(timer);
    timer = setTimeout(paintCorrections, MARK_DELAY_MS);
  };
  const edits = typeof MutationObserver === 'function' ? new MutationObserver(() => {
    textChanged = true;
    later();
  }) : null;
  edits?.observe(root, { subtree: true, childList: true, characterData: true });
  const stopLibrary = library.libraryStore.subscribe(later);
  const stopWanted = correctionsWanted.subscribe(paintCorrections);
  const stopAsked = passageAsked.subscribe((asked) => {
    if (asked && root.contains(asked.range.startContainer)) flash(asked.range);
  });
  paintCorrections();

  let flashTimer: ReturnType<typeof setTimeout> | undefined;
  function reveal(range: Range): void {
    const scroller = root.closest<HTMLElement>('.stage-scroll');
    if (!scroller) return;
    const offset = range.getBoundingClientRect().top - scroller.getBoundingClientRect().top;
    scroller.scrollTo({ top: scroller.scrollTop + offset - scroller.clientHeight / 2.6, behavior: 'smooth' });
  }

  function flash(range: Range): void {
    reveal(range);
    if (!highlightRegistry()) {
      const selection = root.ownerDocument.getSelection();
      selection?.removeAllRanges();
      selection?.addRange(range);
      return;
    }
    clearTimeout(flashTimer);
    registry.set(FLASH, [range], () => [range]);
    flashTimer = setTimeout(() => registry.set(FLASH, [], () => []), FLASH_MS);
  }

  return {
    near,
    corrections: () => [...correctionsByType().values()].flat(),
    checks(marks, caretBlock) {
      if (stopped) return;
      checkMarks = marks;
      caret = caretBlock;
      near.watch(new Set(marks.map(blockOfMark).filter((block) => block !== null)));
      paintChecks();
    },
    find(matches, current) {
      if (stopped) return;
      const others = matches.filter((_, i) => i !== current);
      const now = matches[current];
      registry.set(FIND_MATCHES, others, () => others);
      registry.set(FIND_CURRENT, now ? [now] : [], () => (now ? [now] : []));
    },
    flash,
    reveal,
    stop() {
      stopped = true;
      clearTimeout(timer);
      clearTimeout(flashTimer);
      edits?.disconnect();
      near.stop();
      stopLibrary();
      stopWanted();
      stopAsked();
      registry.clear();
    },
  };
}
