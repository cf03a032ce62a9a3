import type { Document } from '../../library/document';
import type { UpdateOptions } from '../../library/model';
import type { Store } from '../../store/store';
import { blockOf, keepUnchanged, manuscriptBlocks, measureManuscript, type EditorStats } from '../stats/measure';
import type { TimerState, TimerWarning } from '../timer/timer-state';
import { caretPlace, rangeAt, type CaretPlace } from './caret-place';
import { createHistory } from './history';
import { findInText, replacedHtml } from './find';
import { finishLinks } from './links';
import { pastedContent } from './paste';
import { placePasted } from './place-pasted';
import { EMPTY_PARAGRAPH, isSection, keepFirstOfEachSection, markEmpty, markSections, storedHtml } from './sections';
import { editKind } from './undo-steps';

export const FLUSH_DELAY_MS = 400;

export interface SessionDeps {
  getDocument(id: string): Document | undefined;
  updateDocument(id: string, patch: Partial<Document>, options?: UpdateOptions): void;
  stats: Store<EditorStats>;
  timer: {
    state(): TimerState;
    start(): void;
    bind(docId: string, onWarning: (warning: TimerWarning) => void): void;
    detach(): void;
  };
  /** A notice: the word target reached, or a timer warning. */
  notify(note: 'target' | TimerWarning): void;
  /** The time of a draft in exam conditions has run out: its notice and the way to assess it. */
  examEnd(docId: string): void;
  /** Runs `work` before the next paint; returns the cancel action. */
  frame(work: () => void): () => void;
  later(work: () => void, ms: number): () => void;
  /** One editing command of the engine; false when it refused. */
  exec(command: string, value?: string): boolean;
  /** Where the caret was in each draft when it was last left, for as long as the page runs. */
  carets: Map<string, CaretPlace>;
}

const REMARK_AFTER = new Set(['deleteContentBackward', 'deleteContentForward', 'historyUndo', 'historyRedo', 'insertFromPaste']);
const SPLITS = new Set(['insertParagraph', 'insertFromPaste']);

export type ManuscriptSession = ReturnType<typeof createManuscriptSession>;

/**
 * One open document in the live manuscript element. The element is the live copy while the document is open: it is
 * never rebuilt from the library, only written to it.
 */
export function createManuscriptSession(el: HTMLElement, docId: string, deps: SessionDeps) {
  let dirty = false;
  let cancelFlush: (() => void) | null = null;
  let cancelMeasure: (() => void) | null = null;
  let activeBlock: Element | null = null;
  let targetShown = false;
  // While our own command runs, the engine's input events for it are ignored: the caller runs the handler once, with
  // the input type the command stands for.
  let ownCommand = 0;
  // The caret's last place in the text, kept while the focus is elsewhere (a button, a dialog) for when it is left.
  let lastRange: Range | null = null;
  // The engine's own history groups a paragraph typed with pauses, or words across an Enter, into one undo: the
  // manuscript keeps its own, and the engine's is never asked.
  const history = createHistory(el);

  function selectionAnchor(): Node | null {
    const anchor = el.ownerDocument.getSelection()?.anchorNode ?? null;
    return anchor && el.contains(anchor) ? anchor : null;
  }

  function measure(): void {
    cancelMeasure = null;
    const stats = keepUnchanged(deps.stats.get(), measureManuscript(el, 0, activeBlock && el.contains(activeBlock) ? activeBlock : null));
    deps.stats.set(stats);
    const doc = deps.getDocument(docId);
    // The exam itself says nothing when the target is reached, so exam conditions do not either.
    const target = doc?.examConditions === true ? 0 : (doc?.target ?? 0);
    if (target > 0 && stats.words >= target && !targetShown) {
      targetShown = true;
      deps.notify('target');
    }
  }

  function requestMeasure(): void {
    cancelMeasure ??= deps.frame(measure);
  }

  function flush(): void {
    cancelFlush?.();
    cancelFlush = null;
    if (!dirty) return;
    dirty = false;
    // The stored count must be the count of this text, so a measure still waiting for its frame runs now.
    if (cancelMeasure) {
      cancelMeasure();
      measure();
    }
    deps.updateDocument(docId, { content: storedHtml(el), words: deps.stats.get().words });
    performance.mark('writer:flush');
  }

  function place(range: Range): void {
    const selection = el.ownerDocument.getSelection();
    selection?.removeAllRanges();
    selection?.addRange(range);
  }

  /** Nothing else holds the keyboard: no control of the page, only the page itself or the screen around the text. */
  function focusIsFree(): boolean {
    const active = el.ownerDocument.activeElement;
    if (!active || active === el.ownerDocument.body || !active.isConnected) return true;
    return active instanceof HTMLElement && active.tabIndex < 0 && active.contains(el) && !el.closest('[inert]');
  }

  function caretTo(node: Node, atEnd: boolean): void {
    const selection = el.ownerDocument.getSelection();
    if (!selection) return;
    const range = el.ownerDocument.createRange();
    range.selectNodeContents(node);
    range.collapse(!atEnd);
    selection.removeAllRanges();
    selection.addRange(range);
  }

  function open(): void {
    const doc = deps.getDocument(docId);
    if (!doc) return;
    el.innerHTML = doc.content.trim() === '' ? EMPTY_PARAGRAPH : doc.content;
    markSections(el);
    activeBlock = null;
    targetShown = doc.target > 0 && doc.words >= doc.target;
    deps.stats.set(measureManuscript(el, 0));
    deps.timer.bind(docId, onWarning);
    try {
      deps.exec('defaultParagraphSeparator', 'p');
    } catch {
      // An engine without the command keeps its own separator.
    }
    if (doc.words === 0) {
      deps.frame(() => {
        if (!el.isConnected) return;
        el.focus({ preventScroll: true });
        const first = manuscriptBlocks(el)[0] ?? el;
        caretTo(first, false);
      });
    } else {
      // A draft with text opens with the caret where the student left it, or at the end of the text the first time,
      // unless something else (a dialog opened with the editor, say) has the keyboard by then.
      deps.frame(() => {
        if (!el.isConnected || !focusIsFree()) return;
        el.focus({ preventScroll: true });
        const range = rangeAt(el, deps.carets.get(docId) ?? null);
        place(range);
        blockOf(range.startContainer, el)?.scrollIntoView({ block: 'nearest' });
      });
    }
  }

  function onWarning(warning: TimerWarning): void {
    if (warning !== 'end' || deps.getDocument(docId)?.examConditions !== true) {
      deps.notify(warning);
      return;
    }
    // The assess dialog reads the stored text; the page stays open for whatever the student adds after.
    flush();
    deps.examEnd(docId);
  }

  function input(type: string): void {
    if (ownCommand > 0) return;
    dirty = true;
    if (!el.firstElementChild) {
      el.innerHTML = EMPTY_PARAGRAPH;
      if (el.firstElementChild) caretTo(el.firstElementChild, false);
    }
    if (SPLITS.has(type)) {
      keepFirstOfEachSection(el);
      // The engine copies the class too; only the remembered block is the active one.
      for (const marked of el.querySelectorAll('.is-active')) if (marked !== activeBlock) marked.classList.remove('is-active');
    }
    const block = blockOf(selectionAnchor(), el);
    if (isSection(block)) markEmpty(block);
    if (REMARK_AFTER.has(type)) markSections(el);
    history.after();
    requestMeasure();
    const timer = deps.timer.state();
    // A timed session starts with its first keystroke; an untimed one, or one already begun, waits for Start.
    if (timer.docId === docId && !timer.running && timer.limit > 0 && timer.spent === 0) deps.timer.start();
    cancelFlush?.();
    cancelFlush = deps.later(flush, FLUSH_DELAY_MS);
  }

  function selectionChanged(): void {
    const anchor = selectionAnchor();
    if (!anchor) return;
    history.selectionMoved();
    const selection = el.ownerDocument.getSelection();
    if (selection && selection.rangeCount > 0) lastRange = selection.getRangeAt(0).cloneRange();
    const block = blockOf(anchor, el);
    if (block === activeBlock) return;
    if (activeBlock) {
      activeBlock.classList.remove('is-active');
      if (activeBlock.classList.length === 0) activeBlock.removeAttribute('class');
    }
    block?.classList.add('is-active');
    activeBlock = block;
    const index = block ? manuscriptBlocks(el).indexOf(block) : -1;
    const stats = deps.stats.get();
    const active = Math.max(0, index);
    if (stats.active !== active) deps.stats.set({ ...stats, active });
  }

  /**
   * Runs `change` (edits of the manuscript through the editing engine or the page) as one undo step, then the input
   * handler with `type`. `change` answers whether it changed anything; what it edits is undone and redone whole.
   */
  function editAsOneStep(change: () => boolean, type = 'insertReplacementText'): boolean {
    const kind = editKind(type);
    history.before(kind);
    ownCommand++;
    let done = false;
    try {
      done = change();
    } catch {
      done = false;
    } finally {
      ownCommand--;
    }
    // A refused change changed nothing, but the handler runs all the same.
    input(type);
    // Typing of our own (Tab) joins the words typed around it; anything else is a step of its own.
    if (kind === 'typing' || kind === 'deleting') return done;
    history.dropIfUnchanged();
    return done;
  }

  function run(command: string, value: string | undefined, type: string): boolean {
    return editAsOneStep(() => {
      const done = deps.exec(command, value);
      if (command === 'createLink') finishLinks(el);
      return done;
    }, type);
  }

  /** Undo or redo of the manuscript's own history; false when there was no step to take. */
  function step(back: boolean): boolean {
    const moved = back ? history.undo() : history.redo();
    if (!moved) return false;
    // The restored blocks are new elements: the caret's block is found again.
    activeBlock = null;
    selectionChanged();
    input(back ? 'historyUndo' : 'historyRedo');
    return true;
  }

  /** Before the engine edits: opens an undo step unless the edit joins the open one; true when the engine must not. */
  function beforeInput(type: string): boolean {
    if (ownCommand > 0) return false;
    if (type === 'historyUndo' || type === 'historyRedo') {
      step(type === 'historyUndo');
      return true;
    }
    history.before(editKind(type));
    return false;
  }

  function paste(text: string, html = ''): void {
    const pasted = pastedContent(text, html, el.ownerDocument);
    if (!pasted) return;
    editAsOneStep(() => {
      const selection = el.ownerDocument.getSelection();
      if (!selection || selection.rangeCount === 0 || !el.contains(selection.getRangeAt(0).commonAncestorContainer)) return false;
      if (!selection.isCollapsed) deps.exec('delete');
      const range = selection.getRangeAt(0);
      const caret = placePasted(el, range, pasted);
      selection.removeAllRanges();
      selection.addRange(caret);
      return true;
    }, 'insertFromPaste');
    const block = blockOf(selectionAnchor(), el);
    block?.scrollIntoView({ block: 'nearest' });
  }

  function tab(): void {
    run('insertText', '\u2003', 'insertText');
  }

  function leave(): void {
    const left = caretPlace(el, lastRange);
    if (left) deps.carets.set(docId, left);
    flush();
    cancelMeasure?.();
    cancelMeasure = null;
    deps.timer.detach();
  }

  /** Puts `replacement` in the place of `range`: one step of the editor's history. */
  function replace(range: Range, replacement: string): void {
    el.focus({ preventScroll: true });
    place(range);
    if (replacement === '') run('delete', undefined, 'insertReplacementText');
    else run('insertText', replacement, 'insertReplacementText');
  }

  /**
   * Every place of `query` replaced by one editing command over the paragraphs that hold them, so that one undo
   * brings them all back. Answers how many places were replaced.
   */
  function replaceAll(query: string, replacement: string, keepCase = false): number {
    const found = findInText(el, query, keepCase);
    const firstFound = found[0];
    const lastFound = found[found.length - 1];
    if (!firstFound || !lastFound) return 0;
    const children = [...el.childNodes];
    const topOf = (node: Node) => children.findIndex((child) => child.contains(node));
    const from = topOf(firstFound.startContainer);
    const to = topOf(lastFound.endContainer);
    if (from < 0 || to < 0) return 0;
    const html = replacedHtml(children.slice(from, to + 1), query, replacement, keepCase);
    const span = el.ownerDocument.createRange();
    span.setStart(el, from);
    span.setEnd(el, to + 1);
    el.focus({ preventScroll: true });
    place(span);
    run('insertHTML', html, 'insertReplacementText');
    return found.length;
  }

  /** The outline's jump: block `index` to the middle of the stage, the caret at its end. */
  function goToBlock(index: number): void {
    const block = manuscriptBlocks(el)[index];
    if (!block) return;
    el.focus({ preventScroll: true });
    caretTo(block, true);
    // WebKitGTK (2.50) brings a caret moved during a pointer press into view after the press, and that cuts short a
    // smooth scroll begun before it: the scroll starts a frame after the caret has moved.
    deps.frame(() => block.scrollIntoView({ block: 'center', behavior: 'smooth' }));
  }

  return {
    element: el,
    open,
    leave,
    flush,
    input,
    selectionChanged,
    paste,
    tab,
    beforeInput,
    editAsOneStep,
    /** A toolbar command, then the input handler with `type`; undo and redo are the manuscript's own. */
    command: (command: string, value?: string, type = 'format') =>
      command === 'undo' || command === 'redo' ? step(command === 'undo') : run(command, value, type),
    goToBlock,
    replace,
    replaceAll,
  };
}
