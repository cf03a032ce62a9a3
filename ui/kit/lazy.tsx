import type { ComponentType } from 'preact';
import { useEffect, useState } from 'preact/hooks';
import { localeStore } from '../i18n/locale';
import { showToast } from './toasts';

export type LazyComponent<P> = ComponentType<P> & { preload: () => Promise<unknown> };

export interface LazyOptions {
  /** A dialog: nothing is drawn while it loads. */
  quiet?: boolean;
  /** Runs when the module could not be fetched, after the student has been told; a dialog closes itself here. */
  onFail?: () => void;
}

// A part that never arrives must say so: otherwise the button that asked for it seems to do nothing.
function reportLoadFailure(error: unknown): void {
  console.error('A part of the interface could not be loaded', error);
  const message = localeStore.get()?.m.toasts.loadFailed;
  if (message) showToast(message, { tone: 'error' });
}

/**
 * A component whose module is fetched on first render (or on `preload`). Until it has arrived a screen shows a
 * centred spinner; a dialog (`quiet`) shows nothing. A failed fetch is reported with an error notice.
 */
export function lazyComponent<P extends object>(
  load: () => Promise<ComponentType<P>>,
  { quiet = false, onFail }: LazyOptions = {},
): LazyComponent<P> {
  let loaded: ComponentType<P> | null = null;
  let pending: Promise<ComponentType<P>> | null = null;
  const fetchOnce = () => {
    pending ??= load().then(
      (component) => (loaded = component),
      (error: unknown) => {
        // A failed fetch may succeed later (the next render asks again).
        pending = null;
        throw error;
      },
    );
    return pending;
  };
  function Lazy(props: P) {
    const [Component, setComponent] = useState<ComponentType<P> | null>(() => loaded);
    useEffect(() => {
      if (Component) return;
      let live = true;
      fetchOnce().then(
        (component) => live && setComponent(() => component),
        (error: unknown) => {
          if (!live) return;
          reportLoadFailure(error);
          onFail?.();
        },
      );
      return () => {
        live = false;
      };
    }, [Component]);
    if (Component) return <Component {...props} />;
    if (quiet) return null;
    return (
      <div class="screen-loading">
        <div class="spinner" role="progressbar" aria-busy="true" />
      </div>
    );
  }
  return Object.assign(Lazy, { preload: () => fetchOnce().catch(() => undefined) });
}

/**
 * Runs `work` when the page is idle. WebKitGTK 2.50 (Debian 12) does not expose requestIdleCallback, so there it waits
 * 600 ms; the timer can go once the WebKitGTK the host runs on enables it.
 */
export function whenIdle(work: () => void): void {
  if (typeof window.requestIdleCallback === 'function') window.requestIdleCallback(work);
  else setTimeout(work, 600);
}

/** How long after a key press, click or scroll the page counts as busy with what it started. */
export const INPUT_QUIET_MS = 250;
const INPUTS = ['keydown', 'pointerdown', 'click', 'input', 'wheel'] as const;
let lastInput = -Infinity;
let listening = false;

/**
 * Runs `work` after `delayMs`, and then only once the student has not pressed, clicked or scrolled for a moment:
 * background slices then never share a frame with the screen or search the student just asked for.
 */
export function whenInputQuiet(work: () => void, delayMs: number): void {
  if (!listening) {
    listening = true;
    const heard = () => {
      lastInput = performance.now();
    };
    for (const type of INPUTS) window.addEventListener(type, heard, { capture: true, passive: true });
  }
  const check = () => {
    const since = performance.now() - lastInput;
    if (since < INPUT_QUIET_MS) setTimeout(check, INPUT_QUIET_MS - since);
    else work();
  };
  setTimeout(check, delayMs);
}
