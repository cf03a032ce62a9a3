import { useEffect, useLayoutEffect, useRef, useState } from 'preact/hooks';
import { isDesktop } from '../bridge/host';

const SHOW_AFTER_MS = 600;
const GAP = 6;
const EDGE = 8;

interface Shown {
  text: string;
  anchor: DOMRect;
}

const moved = (a: DOMRect, b: DOMRect) => a.x !== b.x || a.y !== b.y || a.width !== b.width || a.height !== b.height;

/**
 * The tooltips of the controls' `title`, drawn by the page in the desktop program, whose host turns the engine's own
 * off (see gtk_shell.cpp). Each goes the moment its control is gone, moves, is pressed or is left, so no tooltip
 * describes something no longer there. A browser keeps its own.
 */
export function TooltipLayer() {
  const [shown, setShown] = useState<Shown | null>(null);
  const bubble = useRef<HTMLDivElement>(null);

  useEffect(() => {
    if (!isDesktop) return;
    let target: HTMLElement | null = null;
    let place: DOMRect | null = null;
    let timer: ReturnType<typeof setTimeout> | undefined;
    let frame = 0;

    const hide = () => {
      clearTimeout(timer);
      cancelAnimationFrame(frame);
      target = null;
      place = null;
      setShown(null);
    };
    // Checked every frame while the pointer rests on a control with a tooltip, shown or still to come.
    const watch = () => {
      if (!target || !place || !target.isConnected || moved(target.getBoundingClientRect(), place)) {
        hide();
        return;
      }
      frame = requestAnimationFrame(watch);
    };
    const over = (event: PointerEvent) => {
      const el = event.target instanceof Element ? event.target.closest<HTMLElement>('[title]') : null;
      if (el === target) return;
      hide();
      const text = el?.getAttribute('title')?.trim();
      if (!el || !text) return;
      target = el;
      place = el.getBoundingClientRect();
      frame = requestAnimationFrame(watch);
      timer = setTimeout(() => {
        if (target === el && place) setShown({ text, anchor: place });
      }, SHOW_AFTER_MS);
    };
    const out = (event: PointerEvent) => {
      if (!target) return;
      const to = event.relatedTarget;
      if (!(to instanceof Node) || !target.contains(to)) hide();
    };
    const windowEvents = ['pointerdown', 'keydown', 'wheel', 'blur', 'resize'] as const;
    document.addEventListener('pointerover', over);
    document.addEventListener('pointerout', out);
    document.addEventListener('scroll', hide, true);
    for (const name of windowEvents) window.addEventListener(name, hide, true);
    return () => {
      hide();
      document.removeEventListener('pointerover', over);
      document.removeEventListener('pointerout', out);
      document.removeEventListener('scroll', hide, true);
      for (const name of windowEvents) window.removeEventListener(name, hide, true);
    };
  }, []);

  // Below its control, or above it when there is no room below; never past the window's sides.
  useLayoutEffect(() => {
    const el = bubble.current;
    if (!el || !shown) return;
    const { anchor } = shown;
    const { width, height } = el.getBoundingClientRect();
    const left = Math.min(Math.max(EDGE, anchor.x + anchor.width / 2 - width / 2), window.innerWidth - EDGE - width);
    const below = anchor.bottom + GAP + height <= window.innerHeight - EDGE;
    el.style.left = `${Math.round(left)}px`;
    el.style.top = `${Math.round(below ? anchor.bottom + GAP : anchor.top - GAP - height)}px`;
    el.style.visibility = 'visible';
  }, [shown]);

  if (!shown) return null;
  // The control's title already gives its name or description to screen readers.
  return (
    <div ref={bubble} class="tooltip" aria-hidden="true">
      {shown.text}
    </div>
  );
}
