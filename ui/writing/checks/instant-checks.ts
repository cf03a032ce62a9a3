import { library } from '../../library/library';
import { prefsStore } from '../../prefs/store';
import { createStore } from '../../store/store';
import { MARK_DELAY_MS, type EditorMarks } from '../editor/marks';
import { editorStats } from '../stats/editor-stats';
import { blockOf, manuscriptBlocks } from '../stats/measure';
import { besideCorrections, createBlockChecks, type CheckEngineLike, type CheckMark } from './block-checks';
import { checkSettings } from './settings';

/** The marks found in the open editor, painted or not, for the card and the Feedback tab. */
export const checkMarks = createStore<CheckMark[]>([]);

function caretBlock(root: HTMLElement): Element | null {
  const anchor = root.ownerDocument.getSelection()?.anchorNode ?? null;
  return anchor && root.contains(anchor) ? blockOf(anchor, root) : null;
}

/**
 * Keeps the instant checks of the open draft marked: on opening, then a short pause after each edit; only blocks
 * whose text changed go to the engine, those near the view first. Returns the action that stops and removes the marks.
 */
export function instantChecks(root: HTMLElement, docId: string, engine: CheckEngineLike, marks: EditorMarks): () => void {
  const checks = createBlockChecks(root, engine);
  let stopped = false;
  let running = false;
  let again = false;
  let timer: ReturnType<typeof setTimeout> | undefined;
  let liveBlock: Element | null = null;

  const repaint = (complete: boolean) => {
    if (stopped) return;
    liveBlock = caretBlock(root);
    const found = besideCorrections(checks.marks(), marks.corrections());
    marks.checks(found, liveBlock);
    checkMarks.set(found);
    // How many were painted: a paint of a block without findings is not the first marks a measurement waits for.
    performance.mark('writer:checks-painted', { detail: { marks: found.length } });
    // Every block's findings are in: what a measurement of a whole check waits for.
    if (complete) performance.mark('writer:checks-complete');
  };
  // The caret entering another block makes that block's marks the live ones.
  const onSelection = () => {
    const block = caretBlock(root);
    if (!block || block === liveBlock) return;
    liveBlock = block;
    marks.checks(checkMarks.get(), liveBlock);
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
      marks.near.watch(manuscriptBlocks(root));
      const fresh = await checks.refresh(checkSettings(prefsStore.get(), doc), marks.near.has, () => repaint(false));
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
    timer = setTimeout(() => void run(), MARK_DELAY_MS);
  };

  void run();
  const stopStats = editorStats.subscribe(later);
  // A new assessment, an ignored place or other words: painted again, and checked where the text or settings moved.
  const stopLibrary = library.libraryStore.subscribe(later);
  const stopPrefs = prefsStore.subscribe(later);
  return () => {
    stopped = true;
    root.ownerDocument.removeEventListener('selectionchange', onSelection);
    clearTimeout(timer);
    stopStats();
    stopLibrary();
    stopPrefs();
    marks.checks([], null);
    checkMarks.set([]);
  };
}
