// What a dialog focuses first, and what Tab moves between inside it.
const FIRST =
  '[autofocus], [data-autofocus], button:not([disabled]), input:not([disabled]), select:not([disabled]), textarea:not([disabled])';
const TABBABLE =
  'button:not([disabled]), input:not([disabled]), select, textarea, a[href], [tabindex]:not([tabindex^="-"])';

export function firstFocusable(root: Element): HTMLElement | null {
  return root.querySelector<HTMLElement>(FIRST);
}

export function tabbables(root: Element): HTMLElement[] {
  return [...root.querySelectorAll<HTMLElement>(TABBABLE)].filter((el) => el.tabIndex >= 0);
}

/**
 * The element Tab (or Shift+Tab) goes to inside the root: the next (or previous) one in document order, round from
 * the last to the first; from outside the root or from an element Tab does not stop at, the first (or the last).
 * Null when the root has nothing to go to.
 */
export function wrapTarget(root: Element, active: Element | null, backwards: boolean): HTMLElement | null {
  const list = tabbables(root);
  if (list.length === 0) return null;
  const at = active instanceof HTMLElement ? list.indexOf(active) : -1;
  if (at < 0) return (backwards ? list[list.length - 1] : list[0]) ?? null;
  return list[(at + (backwards ? -1 : 1) + list.length) % list.length] ?? null;
}

/**
 * Tab or Shift+Tab. WebKitGTK 2.50 (GTK 3) reports Shift+Tab, which GTK sends as ISO_Left_Tab, with the key
 * "Unidentified" and only its code saying Tab; this can go once the engine names the key (the desktop test on dialog
 * keys shows it).
 */
export function isTabKey(event: Pick<KeyboardEvent, 'key' | 'code'>): boolean {
  return event.key === 'Tab' || (event.key === 'Unidentified' && event.code === 'Tab');
}
