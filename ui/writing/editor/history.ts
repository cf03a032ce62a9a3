import { blockOf } from '../stats/measure';
import { caretPlace, rangeAt, type CaretPlace } from './caret-place';
import { beginsStep, type EditKind, type LastEdit } from './undo-steps';
import { storedHtml } from './sections';

/** How the text stood, and what was chosen in it, kept so that it survives the element being rebuilt. */
interface Snapshot {
  html: string;
  selection: { start: CaretPlace; end: CaretPlace } | null;
}

interface Step {
  /** The text as it was before the step. */
  before: Snapshot;
  /** Where the step's last edit left the caret, for redo to put it back. */
  end: { node: Node; offset: number } | null;
}

// Enough for an evening's work; a long draft's steps are bounded by their text as well.
const MAX_STEPS = 500;
const MAX_CHARS = 8_000_000;

function placeOf(el: HTMLElement, range: Range | null): Snapshot['selection'] {
  const start = caretPlace(el, range);
  if (!range || !start) return null;
  if (range.collapsed) return { start, end: start };
  const tail = range.cloneRange();
  tail.collapse(false);
  return { start, end: caretPlace(el, tail) ?? start };
}

function rangeOf(el: HTMLElement, selection: Snapshot['selection']): Range {
  const range = rangeAt(el, selection?.start ?? null);
  if (selection && (selection.end.block !== selection.start.block || selection.end.offset !== selection.start.offset)) {
    const end = rangeAt(el, selection.end);
    range.setEnd(end.startContainer, end.startOffset);
  }
  return range;
}

function selectionRange(el: HTMLElement): Range | null {
  const selection = el.ownerDocument.getSelection();
  if (!selection || selection.rangeCount === 0) return null;
  const range = selection.getRangeAt(0);
  return el.contains(range.commonAncestorContainer) ? range : null;
}

/** The marks only the open editor draws, which a snapshot does not hold. */
function unmark(root: Element): void {
  for (const el of root.querySelectorAll('[data-empty]')) el.removeAttribute('data-empty');
  for (const el of root.querySelectorAll('.is-active')) {
    el.classList.remove('is-active');
    if (el.classList.length === 0) el.removeAttribute('class');
  }
}

/**
 * Puts `html` in the manuscript, replacing only the top-level nodes between the first and the last that differ:
 * the blocks an undo does not touch stay the same nodes, with their checks and the corrections' places.
 */
function replaceContent(el: HTMLElement, html: string): void {
  const sheet = el.ownerDocument.createElement('template');
  sheet.innerHTML = html;
  unmark(el);
  const next = [...sheet.content.childNodes];
  const now = [...el.childNodes];
  let head = 0;
  while (head < next.length && head < now.length && now[head]!.isEqualNode(next[head]!)) head++;
  let tail = 0;
  while (tail < next.length - head && tail < now.length - head && now[now.length - 1 - tail]!.isEqualNode(next[next.length - 1 - tail]!)) tail++;
  const before = now[now.length - tail] ?? null;
  for (const node of now.slice(head, now.length - tail)) node.remove();
  for (const node of next.slice(head, next.length - tail)) el.insertBefore(node, before);
}

export type UndoHistory = ReturnType<typeof createHistory>;

/**
 * The manuscript's own undo history, in the steps a person expects: what was typed between pauses, and each new
 * paragraph, paste, formatting command or applied suggestion on its own. Each step keeps the text as it stood
 * before it, so an undo puts that back, with the caret and the selection as they were.
 */
export function createHistory(el: HTMLElement, now: () => number = () => performance.now()) {
  const undone: Step[] = [];
  const redone: Snapshot[] = [];
  let chars = 0;
  // The open step's latest edit; null when the next edit begins a step of its own.
  let last: LastEdit | null = null;

  const snapshot = (range: Range | null): Snapshot => ({ html: storedHtml(el), selection: placeOf(el, range) });

  function push(step: Step): void {
    undone.push(step);
    chars += step.before.html.length;
    while (undone.length > MAX_STEPS || (chars > MAX_CHARS && undone.length > 1)) chars -= undone.shift()!.before.html.length;
  }

  function pop(): Step | undefined {
    const step = undone.pop();
    if (step) chars -= step.before.html.length;
    return step;
  }

  function restore(to: Snapshot): void {
    replaceContent(el, to.html);
    el.focus({ preventScroll: true });
    const range = rangeOf(el, to.selection);
    const selection = el.ownerDocument.getSelection();
    selection?.removeAllRanges();
    selection?.addRange(range);
    blockOf(range.startContainer, el)?.scrollIntoView({ block: 'nearest' });
    last = null;
  }

  return {
    /** Before an edit of `kind`: keeps how the text stands unless the edit joins the open step. */
    before(kind: EditKind): void {
      const at = now();
      if (!beginsStep(last, kind, at)) {
        last = { kind, at };
        return;
      }
      push({ before: snapshot(selectionRange(el)), end: null });
      redone.length = 0;
      last = { kind, at };
    },
    /** After an edit: where it left the caret. */
    after(): void {
      const step = undone[undone.length - 1];
      const selection = el.ownerDocument.getSelection();
      if (!step || !last || !selection?.focusNode) return;
      step.end = { node: selection.focusNode, offset: selection.focusOffset };
    },
    /** The caret stands elsewhere than the last edit left it: the next edit begins a step of its own. */
    selectionMoved(): void {
      const end = undone[undone.length - 1]?.end;
      const selection = el.ownerDocument.getSelection();
      if (!last || !end || !selection) return;
      if (selection.focusNode !== end.node || selection.focusOffset !== end.offset || !selection.isCollapsed) last = null;
    },
    /** Ends the open step. */
    close(): void {
      last = null;
    },
    /** Takes back the step just begun when its edit changed nothing (a refused command, a style for the next key). */
    dropIfUnchanged(): void {
      const step = undone[undone.length - 1];
      if (step && storedHtml(el) === step.before.html) pop();
      last = null;
    },
    undo(): boolean {
      const step = pop();
      if (!step) return false;
      const end = step.end;
      let range = selectionRange(el);
      if (end && el.contains(end.node)) {
        range = el.ownerDocument.createRange();
        range.setStart(end.node, Math.min(end.offset, end.node.nodeType === Node.TEXT_NODE ? (end.node.textContent ?? '').length : end.node.childNodes.length));
      }
      redone.push(snapshot(range));
      restore(step.before);
      return true;
    },
    redo(): boolean {
      const to = redone.pop();
      if (!to) return false;
      push({ before: snapshot(selectionRange(el)), end: null });
      restore(to);
      return true;
    },
  };
}
