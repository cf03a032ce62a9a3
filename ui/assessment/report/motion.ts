import { useEffect, useState } from 'preact/hooks';
import { easeOut } from './dial-geometry';

export function reducedMotion(): boolean {
  return (
    document.documentElement.dataset.motion === 'reduced' ||
    (typeof matchMedia === 'function' && matchMedia('(prefers-reduced-motion: reduce)').matches)
  );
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
  return shown;
}
