import { useEffect, useLayoutEffect, useState } from 'preact/hooks';
import { easeOut } from './dial-geometry';

export function reducedMotion(): boolean {
  return (
    document.documentElement.dataset.motion === 'reduced' ||
    (typeof matchMedia === 'function' && matchMedia('(prefers-reduced-motion: reduce)').matches)
  );
}

// Entrances still under way. The root carries `data-settling` meanwhile, so whoever waits for a still screen (a
// screenshot, a test) can see when it has come to rest instead of guessing how long the motion lasts.
let settling = 0;

function countSettling(delta: number): void {
  settling += delta;
  document.documentElement.toggleAttribute('data-settling', settling > 0);
}

/** Counts an entrance as under way while `active`; marked in the same commit that draws it, before any frame. */
export function useSettling(active: boolean): void {
  useLayoutEffect(() => {
    if (!active) return;
    countSettling(1);
    return () => countSettling(-1);
  }, [active]);
}

/** An eased 0 → 1 over `ms` after `delay`; 1 at once with reduced motion. */
export function useEased(ms: number, delay = 0, key: unknown = null): number {
  const [progress, setProgress] = useState(() => (reducedMotion() ? 1 : 0));
  useEffect(() => {
    if (reducedMotion()) {
      setProgress(1);
      return;
    }
    setProgress(0);
    let frame = 0;
    const start = performance.now() + delay;
    const step = (now: number) => {
      const p = Math.max(0, now - start) / ms;
      setProgress(easeOut(p));
      if (p < 1) frame = requestAnimationFrame(step);
    };
    frame = requestAnimationFrame(step);
    return () => cancelAnimationFrame(frame);
  }, [ms, delay, key]);
  useSettling(progress < 1);
  return progress;
}

/** True a moment after mounting, for entrances drawn by CSS transitions. */
export function useShownAfter(delay: number, key: unknown = null): boolean {
  const [shown, setShown] = useState(false);
  useEffect(() => {
    setShown(false);
    const id = setTimeout(() => setShown(true), reducedMotion() ? 0 : delay);
    return () => clearTimeout(id);
  }, [key]);
  useSettling(!shown);
  return shown;
}
