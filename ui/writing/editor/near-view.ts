/** How far beyond the visible part of the scroller a block counts as near: marks are painted before they show. */
export const NEAR_MARGIN = '25%';

export interface NearView {
  /** Whether the block is in or near the visible part of the manuscript's scroller. */
  has(block: Element): boolean;
  /** Follows these blocks too; a block seen for the first time is placed at once from its box. */
  watch(blocks: Iterable<Element>): void;
  stop(): void;
}

/**
 * The manuscript's blocks in or near its scroller's view, kept up to date as it scrolls or the text moves;
 * `changed` hears of the blocks that came near or went away. Without IntersectionObserver every block is near.
 */
export function nearView(root: HTMLElement, changed: (blocks: Element[]) => void): NearView {
  if (typeof IntersectionObserver === 'undefined') return { has: () => true, watch: () => {}, stop: () => {} };
  const scroller = root.closest<HTMLElement>('.stage-scroll');
  const near = new WeakSet<Element>();
  const watched = new WeakSet<Element>();
  const observer = new IntersectionObserver(
    (entries) => {
      const moved: Element[] = [];
      for (const entry of entries) {
        if (!entry.target.isConnected) observer.unobserve(entry.target);
        if (entry.isIntersecting === near.has(entry.target)) continue;
        if (entry.isIntersecting) near.add(entry.target);
        else near.delete(entry.target);
        moved.push(entry.target);
      }
      if (moved.length > 0) changed(moved);
    },
    { root: scroller, rootMargin: `${NEAR_MARGIN} 0px` },
  );

  // The observer's first word on a block comes after the next frame; until then its box decides.
  function placeNow(block: Element): void {
    const view = scroller?.getBoundingClientRect() ?? { top: 0, bottom: root.ownerDocument.defaultView?.innerHeight ?? 0 };
    const margin = ((view.bottom - view.top) * parseFloat(NEAR_MARGIN)) / 100;
    const box = block.getBoundingClientRect();
    if (box.bottom >= view.top - margin && box.top <= view.bottom + margin) near.add(block);
  }

  return {
    has: (block) => near.has(block),
    watch(blocks) {
      for (const block of blocks) {
        if (watched.has(block)) continue;
        watched.add(block);
        placeNow(block);
        observer.observe(block);
      }
    },
    stop: () => observer.disconnect(),
  };
}
