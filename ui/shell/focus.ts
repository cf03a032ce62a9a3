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

/** The element Tab (or Shift+Tab) must go to instead of leaving the root, or null when the browser may move on. */
export function wrapTarget(root: Element, active: Element | null, backwards: boolean): HTMLElement | null {
  const list = tabbables(root);
  const first = list[0];
  const last = list[list.length - 1];
  if (!first || !last) return null;
  const inside = active !== null && root.contains(active);
  if (!inside) return backwards ? last : first;
  if (backwards && active === first) return last;
  if (!backwards && active === last) return first;
  return null;
}
