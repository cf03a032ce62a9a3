/**
 * F6 and Shift F6 go round the editor's areas (title bar, outline, toolbar, manuscript, side panel, status bar):
 * Tab types an em space in the manuscript, so without this the panels beside it are out of the keyboard's reach.
 */
const FOCUSABLE =
  'button:not([disabled]), input:not([disabled]), select:not([disabled]), textarea:not([disabled]), a[href], [tabindex]:not([tabindex="-1"]), [contenteditable]:not([contenteditable="false"])';

function shown(el: Element): boolean {
  return el.getClientRects().length > 0 && !el.closest('[inert], [aria-hidden="true"]');
}

/** Where the focus lands in an area: the area itself when it takes it (the manuscript), else its first control. */
export function regionTarget(region: HTMLElement): HTMLElement | null {
  if (region.matches(FOCUSABLE)) return region;
  for (const el of region.querySelectorAll<HTMLElement>(FOCUSABLE)) if (shown(el)) return el;
  return null;
}

/** The area after (or before) the one holding `from`, among those on screen that have something to focus. */
export function cycleRegion(regions: readonly (HTMLElement | null)[], from: Node | null, backwards: boolean): HTMLElement | null {
  const open = regions.filter((r): r is HTMLElement => r !== null && shown(r) && regionTarget(r) !== null);
  if (open.length === 0) return null;
  const at = open.findIndex((r) => from !== null && r.contains(from));
  const next = at < 0 ? (backwards ? open.length - 1 : 0) : (at + (backwards ? open.length - 1 : 1)) % open.length;
  return regionTarget(open[next]!);
}
