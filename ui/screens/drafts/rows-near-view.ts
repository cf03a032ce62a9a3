import type { RefObject } from 'preact';
import { useEffect, useRef, useState } from 'preact/hooks';
import { afterFrame } from '../../kit/schedule';

/** Rows drawn once the first frame is out: more than a tall window shows; the rest follow as the list scrolls. */
export const FIRST_ROWS = 30;

/**
 * Rows that reach the window's foot from a list whose top is `top` pixels below the window's top (above it when
 * negative): all the first frame draws. Where the list will begin is not known yet, the whole window's height.
 */
export function windowRows(rowHeightPx: number, top = 0): number {
  const height = typeof window === 'undefined' ? 0 : window.innerHeight;
  return height > 0 ? Math.min(FIRST_ROWS, Math.max(1, Math.ceil((height - top) / rowHeightPx))) : FIRST_ROWS;
}

/**
 * How many of `total` rows to draw, and the element that stands for the rest. The first frame draws what the window
 * can show, the next a page more, and rows are added as the student scrolls towards them, as many as reach the
 * visible part and a page more. A list of three thousand drafts then opens and filters as fast as a short one, and
 * costs nothing more until it is scrolled. When `restart` changes (another search, filter or order), the list starts
 * again from its top; the rows still shown stay as they are. Without an intersection observer every row is drawn
 * after the first frame.
 */
export function useRowsNearView(
  total: number,
  rowHeightPx: number,
  restart: string,
  listTop: () => number | undefined,
): [number, RefObject<HTMLLIElement>] {
  const [state, setState] = useState(() => ({ shown: windowRows(rowHeightPx, listTop()), restart }));
  const rest = useRef<HTMLLIElement>(null);
  // A search draws its first frame under the list's own top: the rows above the window's foot and no more.
  const count = Math.min(total, state.restart === restart ? state.shown : windowRows(rowHeightPx, listTop()));
  const observes = typeof IntersectionObserver !== 'undefined';

  useEffect(() => {
    const next = observes ? Math.min(total, FIRST_ROWS) : total;
    if (count >= next) return;
    return afterFrame(() => setState((now) => (now.restart === restart && now.shown >= next ? now : { shown: next, restart })));
  }, [count, total, restart, observes]);

  useEffect(() => {
    const element = rest.current;
    if (!element || count >= total || !observes) return;
    const observer = new IntersectionObserver((entries) => {
      const seen = entries.find((entry) => entry.isIntersecting);
      if (!seen) return;
      // A jump down the scroll bar draws every row down to where the view is, not a page at a time.
      const reached = Math.max(0, Math.ceil((seen.intersectionRect.bottom - seen.boundingClientRect.top) / rowHeightPx));
      // Counted from the rows drawn now: more may have been added since this observer was made.
      setState((now) => {
        const drawn = now.restart === restart ? Math.max(count, Math.min(total, now.shown)) : count;
        return { shown: Math.min(total, drawn + reached + FIRST_ROWS), restart };
      });
    });
    observer.observe(element);
    return () => observer.disconnect();
  }, [count, total, rowHeightPx, restart, observes]);

  return [count, rest];
}
