/** Runs `work` just after the next frame has been drawn; answers the call that cancels it. */
export function afterFrame(work: () => void): () => void {
  let task: ReturnType<typeof setTimeout> | undefined;
  const frame = requestAnimationFrame(() => {
    task = setTimeout(work, 0);
  });
  return () => {
    cancelAnimationFrame(frame);
    clearTimeout(task);
  };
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
