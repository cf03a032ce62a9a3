import type { RefObject } from 'preact';
import { useEffect, useRef, useState } from 'preact/hooks';

/** Rows drawn at first: more than a tall window shows; the rest follow as the list scrolls. */
export const FIRST_ROWS = 30;

/**
 * How many of `total` rows to draw, and the element that stands for the rest: rows are added as the student scrolls
 * towards them, as many as reach the visible part and a page more. A list of three thousand drafts then opens and
 * filters as fast as one of thirty, and costs nothing more until it is scrolled. When `restart` changes (another
 * search, filter or order), the list starts again from its top; the rows still shown stay as they are.
 */
export function useRowsNearView(total: number, rowHeightPx: number, restart: string): [number, RefObject<HTMLLIElement>] {
  const [state, setState] = useState({ shown: FIRST_ROWS, restart });
  const rest = useRef<HTMLLIElement>(null);
  const count = Math.min(total, state.restart === restart ? state.shown : FIRST_ROWS);

  useEffect(() => {
    const element = rest.current;
    if (!element || count >= total || typeof IntersectionObserver === 'undefined') return;
    const observer = new IntersectionObserver((entries) => {
      const seen = entries.find((entry) => entry.isIntersecting);
      if (!seen) return;
      // A jump down the scroll bar draws every row down to where the view is, not a page at a time.
      const reached = Math.ceil((seen.intersectionRect.bottom - seen.boundingClientRect.top) / rowHeightPx);
      setState({ shown: Math.min(total, count + Math.max(0, reached) + FIRST_ROWS), restart });
    });
    observer.observe(element);
    return () => observer.disconnect();
  }, [count, total, rowHeightPx, restart]);

  return [count, rest];
}
