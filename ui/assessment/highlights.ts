import { library } from '../library/library';
import { textWithSegments } from '../model/text';
import { findQuote, quoteHint, rangeFromOffsets } from '../model/find-quote';
import { ISSUE_TYPES, type Assessment, type IssueType } from '../model/result';

export const HIGHLIGHT_DELAY_MS = 260;
export const FLASH_MS = 1600;
const FLASH = 'lm-flash';

/** The web view's custom highlight registry, when it has one; without it nothing is painted. */
export function highlightRegistry(): HighlightRegistry | null {
  return typeof CSS !== 'undefined' && 'highlights' in CSS && typeof Highlight === 'function' ? CSS.highlights : null;
}

export const highlightName = (type: IssueType): string => `lm-${type}`;

/** The ranges of the live text that each issue type should paint; applied and vanished passages are left out. */
export function issueRanges(root: Node, assessment: Assessment): Map<IssueType, Range[]> {
  const byType = new Map<IssueType, Range[]>();
  const { text, segments } = textWithSegments(root);
  const applied = new Set(assessment.applied ?? []);
  assessment.result.issues.forEach((issue, index) => {
    if (applied.has(index)) return;
    const at = findQuote(text, issue.quote, quoteHint(assessment.text, issue.quote));
    if (at < 0) return;
    const range = rangeFromOffsets(segments, at, at + issue.quote.length);
    if (!range) return;
    const list = byType.get(issue.type) ?? [];
    list.push(range);
    byType.set(issue.type, list);
  });
  return byType;
}

function clearIssueHighlights(registry: HighlightRegistry): void {
  for (const type of ISSUE_TYPES) registry.delete(highlightName(type));
}

/** Paints the newest assessment's corrections into the editor once. */
export function paintIssueHighlights(root: Node | null, assessment: Assessment | undefined): void {
  const registry = highlightRegistry();
  if (!registry) return;
  clearIssueHighlights(registry);
  if (!root || !assessment) return;
  for (const [type, ranges] of issueRanges(root, assessment)) registry.set(highlightName(type), new Highlight(...ranges));
}

/** Calls the listener whenever the editor's text has changed; answers the call that stops listening. */
export type TextChanges = (listener: () => void) => () => void;

/**
 * Keeps the corrections marked in the editor while `enabled`: at once, then 260 ms after the last edit or
 * library change. Returns the action that switches it off and removes the marks.
 */
export function issueHighlights(editorRoot: HTMLElement | null, docId: string, enabled: boolean, textChanges: TextChanges): () => void {
  const registry = highlightRegistry();
  if (!enabled || !registry) return () => undefined;
  const paint = () => {
    const doc = library.libraryStore.get().documents.find((d) => d.id === docId);
    paintIssueHighlights(editorRoot, doc?.assessments[0]);
  };
  let timer: ReturnType<typeof setTimeout> | undefined;
  const later = () => {
    clearTimeout(timer);
    timer = setTimeout(paint, HIGHLIGHT_DELAY_MS);
  };
  paint();
  const stopText = textChanges(later);
  const stopLibrary = library.libraryStore.subscribe(later);
  return () => {
    clearTimeout(timer);
    stopText();
    stopLibrary();
    clearIssueHighlights(registry);
  };
}

let flashTimer: ReturnType<typeof setTimeout> | undefined;

/** Brings a passage into view in the editor and lights it up for a moment. */
export function flashRange(range: Range): void {
  const start = range.startContainer;
  const from = start instanceof Element ? start : start.parentElement;
  const scroller = from?.closest<HTMLElement>('.stage-scroll');
  if (scroller) {
    const offset = range.getBoundingClientRect().top - scroller.getBoundingClientRect().top;
    scroller.scrollTo({ top: scroller.scrollTop + offset - scroller.clientHeight / 2.6, behavior: 'smooth' });
  }
  const registry = highlightRegistry();
  if (!registry) {
    const selection = window.getSelection();
    selection?.removeAllRanges();
    selection?.addRange(range);
    return;
  }
  clearTimeout(flashTimer);
  registry.set(FLASH, new Highlight(range));
  flashTimer = setTimeout(() => registry.delete(FLASH), FLASH_MS);
}
