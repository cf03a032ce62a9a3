import { highlightRegistry, issueRanges } from '../../assessment/highlights';
import { library } from '../../library/library';
import { prefsStore } from '../../prefs/store';
import { createStore } from '../../store/store';
import { editorStats } from '../stats/editor-stats';
import { blockOf } from '../stats/measure';
import { besideCorrections, createBlockChecks, type CheckEngineLike, type CheckMark } from './block-checks';
import { CHECK_TYPES } from './kinds';
import { nearView } from './near-view';
import { checkSettings } from './settings';

export const CHECK_DELAY_MS = 300;

/** The marks painted in the open editor, for the card and the Feedback tab. */
export const checkMarks = createStore<CheckMark[]>([]);

export const checkHighlightName = (type: string): string => `lm-check-${type}`;

// Each type's marks as last registered, and which of them live. A new Highlight makes Blink rebuild and repaint all
// of its marks, so the same marks are not registered again.
const registered = new Map<string, { marks: CheckMark[]; live: boolean[] }>();

function clearMarks(): void {
  const registry = highlightRegistry();
  if (registry) for (const type of CHECK_TYPES) registry.delete(checkHighlightName(type));
  registered.clear();
  checkMarks.set([]);
}

const isLive = (mark: CheckMark, liveBlock: Element | null): boolean =>
  liveBlock?.contains(mark.range.startContainer) === true || typeof StaticRange !== 'function';

function sameRegistered(name: string, marks: CheckMark[], live: boolean[]): boolean {
  const last = registered.get(name);
  return last !== undefined && last.marks.length === marks.length && last.marks.every((m, i) => m === marks[i] && last.live[i] === live[i]);
}

// Live ranges cost the web view a repaint on every keystroke while they are painted, which in a long draft with many
// marks slows typing: only the marks of the block under the caret are painted live (they follow its edits), the
// others as fixed ranges, which stay right because an edit elsewhere leaves their text nodes alone.
function painted(mark: CheckMark, live: boolean): AbstractRange {
  const range = mark.range;
  if (live) return range;
  return new StaticRange({
    startContainer: range.startContainer,
    startOffset: range.startOffset,
    endContainer: range.endContainer,
    endOffset: range.endOffset,
  });
}

function caretBlock(root: HTMLElement): Element | null {
  const anchor = root.ownerDocument.getSelection()?.anchorNode ?? null;
  return anchor && root.contains(anchor) ? blockOf(anchor, root) : null;
}

/** Whether a block is on screen or holds the caret: its marks are the ones worth painting first. */
function seen(root: HTMLElement): (el: Element) => boolean {
  const caret = caretBlock(root);
  const height = root.ownerDocument.defaultView?.innerHeight ?? 0;
  return (el) => {
    if (el === caret) return true;
    const box = el.getBoundingClientRect();
    return box.bottom >= 0 && box.top <= height;
  };
}

function register(marks: readonly CheckMark[], liveBlock: Element | null, shown: (mark: CheckMark) => boolean): void {
  const registry = highlightRegistry();
  if (!registry) return;
  for (const type of CHECK_TYPES) {
    const name = checkHighlightName(type);
    const chosen = marks.filter((m) => m.type === type && shown(m));
    const live = chosen.map((m) => isLive(m, liveBlock));
    if (sameRegistered(name, chosen, live)) continue;
    registered.set(name, { marks: chosen, live });
    // Only types with marks are registered, so an editor without findings has no highlight of ours.
    if (chosen.length > 0) registry.set(name, new Highlight(...chosen.map((m, i) => painted(m, live[i] === true))));
    else registry.delete(name);
  }
}

function paint(marks: readonly CheckMark[], liveBlock: Element | null, shown: (mark: CheckMark) => boolean, complete: boolean): void {
  register(marks, liveBlock, shown);
  checkMarks.set([...marks]);
  // How many were painted: a paint of a block without findings is not the first marks a measurement waits for.
  performance.mark('writer:checks-painted', { detail: { marks: marks.length } });
  // Every block's findings are in: what a measurement of a whole check waits for.
  if (complete) performance.mark('writer:checks-complete');
}



/**
 * Keeps the instant checks of the open draft marked: on opening, then a short pause after each edit; only blocks
 * whose text changed go to the engine. Returns the action that stops and removes the marks.
 */
export function instantChecks(root: HTMLElement, docId: string, engine: CheckEngineLike): () => void {
  // WebKit (not Chromium's Blink) draws no underline in a highlight; the style sheet tints the marks there instead.
  const ua = navigator.userAgent;
  if (/AppleWebKit/.test(ua) && !/Chrom(e|ium)\//.test(ua)) root.ownerDocument.documentElement.dataset.checkMarks = 'tint';
  const checks = createBlockChecks(root, engine);
  let stopped = false;
  let running = false;
  let again = false;
  let timer: ReturnType<typeof setTimeout> | undefined;

  const corrections = (): Range[] => {
    const doc = library.libraryStore.get().documents.find((d) => d.id === docId);
    const latest = doc?.assessments[0];
    return latest ? [...issueRanges(root, latest).values()].flat() : [];
  };

  let liveBlock: Element | null = null;
  // Blink (Chromium 156) rebuilds every highlight's marks after each edit and repaints each block holding one, so
  // with the whole draft's marks registered a keystroke repainted every marked block in reach of the view: only the
  // blocks near the view have their marks registered, the others as they scroll near. Can go once Blink keeps
  // unchanged highlight marks across an edit.
  const blockOfMark = (mark: CheckMark) => blockOf(mark.range.startContainer, root);
  const near = nearView(root, (moved) => {
    const marks = checkMarks.get();
    if (!stopped && moved.some((block) => marks.some((mark) => blockOfMark(mark) === block))) register(marks, liveBlock, shown);
  });
  const shown = (mark: CheckMark) => {
    const block = blockOfMark(mark);
    return block !== null && near.has(block);
  };

  const repaint = (complete: boolean) => {
    if (stopped) return;
    liveBlock = caretBlock(root);
    const marks = besideCorrections(checks.marks(), corrections());
    near.watch(new Set(marks.map(blockOfMark).filter((block) => block !== null)));
    paint(marks, liveBlock, shown, complete);
  };
  // The caret entering another block makes that block's marks the live ones.
  const onSelection = () => {
    const block = caretBlock(root);
    if (!block || block === liveBlock) return;
    liveBlock = block;
    register(checkMarks.get(), liveBlock, shown);
  };
  root.ownerDocument.addEventListener('selectionchange', onSelection);

  async function run(): Promise<void> {
    if (running) {
      again = true;
      return;
    }
    running = true;
    try {
      const doc = library.libraryStore.get().documents.find((d) => d.id === docId);
      const fresh = await checks.refresh(checkSettings(prefsStore.get(), doc), seen(root), () => repaint(false));
      if (fresh) repaint(true);
    } finally {
      running = false;
    }
    if (again && !stopped) {
      again = false;
      void run();
    }
  }

  const later = () => {
    clearTimeout(timer);
    timer = setTimeout(() => void run(), CHECK_DELAY_MS);
  };

  void run();
  const stopStats = editorStats.subscribe(later);
  // A new assessment, an ignored place or other words: painted again, and checked where the text or settings moved.
  const stopLibrary = library.libraryStore.subscribe(later);
  const stopPrefs = prefsStore.subscribe(later);
  return () => {
    stopped = true;
    near.stop();
    root.ownerDocument.removeEventListener('selectionchange', onSelection);
    clearTimeout(timer);
    stopStats();
    stopLibrary();
    stopPrefs();
    clearMarks();
  };
}
