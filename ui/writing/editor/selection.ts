/** The selection's range when it lies inside `root`, copied so later edits cannot move it. */
export function rangeInside(root: Element): Range | null {
  const selection = root.ownerDocument.getSelection();
  if (!selection || selection.rangeCount === 0) return null;
  const range = selection.getRangeAt(0);
  return root.contains(range.commonAncestorContainer) ? range.cloneRange() : null;
}

/** Focuses the manuscript without scrolling and puts `range` back, when it is still in it. */
export function restoreRange(root: HTMLElement, range: Range | null): void {
  root.focus({ preventScroll: true });
  if (!range || !root.contains(range.commonAncestorContainer)) return;
  const selection = root.ownerDocument.getSelection();
  selection?.removeAllRanges();
  selection?.addRange(range);
}
