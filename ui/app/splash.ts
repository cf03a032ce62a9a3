/** The record the pre-paint script creates and the splash script shares. */
export interface SplashState {
  start: number;
  reduced: boolean;
  skip: boolean;
  skipped?: boolean;
  onSkip?: () => void;
}

declare global {
  interface Window {
    __splash?: SplashState;
  }
}

export const SPLASH_MIN_MS = 1320;
export const SPLASH_MIN_REDUCED_MS = 500;

/**
 * Ends the splash once the interface has rendered, but not before its minimum time from the pre-paint clock.
 * Resolves when the splash starts to leave: anything shown before then would sit under it.
 */
export function finishSplash(doc: Document = document, state: SplashState | undefined = window.__splash): Promise<void> {
  const root = doc.documentElement;
  const splash = doc.getElementById('splash');
  let ended = false;
  let resolveEnded: () => void = () => undefined;
  const endedPromise = new Promise<void>((done) => (resolveEnded = done));
  const end = () => {
    if (ended) return;
    ended = true;
    resolveEnded();
    performance.mark('writer:splash-end');
    root.classList.remove('splashing');
    if (state?.skip) {
      // Opened with `nosplash`: no splash and no entrance.
      splash?.remove();
      return;
    }
    root.classList.add('app-in');
    splash?.classList.add('out');
    setTimeout(() => splash?.remove(), 600);
  };
  if (!splash || !state || state.skip || state.skipped) {
    end();
    return endedPromise;
  }
  const minimum = state.reduced ? SPLASH_MIN_REDUCED_MS : SPLASH_MIN_MS;
  const timer = setTimeout(end, Math.max(0, minimum - (performance.now() - state.start)));
  state.onSkip = () => {
    clearTimeout(timer);
    end();
  };
  return endedPromise;
}
