/**
 * Where the keyboard was before a dialog or popover took it: the focused element and, in a text, the exact selection.
 * Focusing a content-editable element again puts the caret at its start in WebKitGTK (2.50) and often in Chromium, so
 * the selection is kept and put back by hand.
 */
export interface ReturnPoint {
  element: HTMLElement;
  /** The selection inside a content-editable element. */
  range: Range | null;
  /** The selection inside a text box. */
  field: { start: number; end: number; direction: 'forward' | 'backward' | 'none' } | null;
}

type TextBox = HTMLInputElement | HTMLTextAreaElement;

function isTextBox(el: Element): el is TextBox {
  if (el instanceof HTMLTextAreaElement) return true;
  if (!(el instanceof HTMLInputElement)) return false;
  try {
    // Only the kinds of input that have a text selection answer; the others throw or give null.
    return el.selectionStart !== null;
  } catch {
    return false;
  }
}

function pointOf(element: HTMLElement): ReturnPoint {
  if (isTextBox(element)) {
    const start = element.selectionStart ?? 0;
    return { element, range: null, field: { start, end: element.selectionEnd ?? start, direction: element.selectionDirection ?? 'none' } };
  }
  const selection = element.ownerDocument.getSelection();
  const range = selection && selection.rangeCount > 0 ? selection.getRangeAt(0) : null;
  const inside = range !== null && element.isContentEditable && element.contains(range.commonAncestorContainer);
  return { element, range: inside ? range.cloneRange() : null, field: null };
}

// A pointer press moves the focus to what it presses before that opens anything, so the place the keyboard was
// just before the press is what a dialog opened by the press returns to.
let beforePress: ReturnPoint | null = null;

function current(): ReturnPoint | null {
  const active = document.activeElement;
  return active instanceof HTMLElement && active !== document.body ? pointOf(active) : null;
}

/** Watches pointer presses and keys for `takeReturnPoint`, for as long as the interface runs. Returns the remover. */
export function trackReturnPoints(target: Window = window): () => void {
  let release: ReturnType<typeof setTimeout> | undefined;
  const onPress = () => {
    clearTimeout(release);
    beforePress = current();
  };
  // Whatever the press opens is drawn by then: the click runs in the same task as the release, and its render in
  // a microtask after it.
  const onRelease = () => {
    clearTimeout(release);
    release = setTimeout(() => {
      beforePress = null;
    }, 0);
  };
  const onKey = () => {
    beforePress = null;
  };
  target.addEventListener('mousedown', onPress, true);
  target.addEventListener('mouseup', onRelease, true);
  target.addEventListener('keydown', onKey, true);
  return () => {
    clearTimeout(release);
    target.removeEventListener('mousedown', onPress, true);
    target.removeEventListener('mouseup', onRelease, true);
    target.removeEventListener('keydown', onKey, true);
    beforePress = null;
  };
}

/** Taken as a dialog or popover opens. */
export function takeReturnPoint(): ReturnPoint | null {
  return beforePress?.element.isConnected ? beforePress : current();
}

/** Focus and selection back as they were; false when the element has gone, or cannot take the focus any more. */
export function returnTo(point: ReturnPoint | null): boolean {
  beforePress = null;
  if (!point || !point.element.isConnected) return false;
  const { element, range, field } = point;
  element.focus({ preventScroll: true });
  if (document.activeElement !== element) return false;
  if (field && isTextBox(element)) element.setSelectionRange(field.start, field.end, field.direction);
  else if (range && element.contains(range.commonAncestorContainer)) {
    const selection = element.ownerDocument.getSelection();
    selection?.removeAllRanges();
    selection?.addRange(range);
  }
  return true;
}
