import { createStore } from '../../store/store';

/** How long the keys must rest after the end of an exam-conditions session before the assess dialog opens. */
export const QUIET_MS = 2000;

/**
 * The draft whose exam-conditions time ran out while its assess dialog has not opened yet: the editor shows the
 * "Assess now" action for it. A dialog that opened under a student still typing would take their keys, so it waits.
 */
export const timeUpStore = createStore<string | null>(null);

/**
 * Calls `open` once the keyboard has been quiet for `QUIET_MS`, counting from now and from every key or input since;
 * returns the cancel action.
 */
export function whenQuiet(open: () => void, target: Window = window): () => void {
  let timer = setTimeout(fire, QUIET_MS);
  function fire(): void {
    stop();
    open();
  }
  function restart(): void {
    clearTimeout(timer);
    timer = setTimeout(fire, QUIET_MS);
  }
  function stop(): void {
    clearTimeout(timer);
    target.removeEventListener('keydown', restart, true);
    target.removeEventListener('input', restart, true);
  }
  target.addEventListener('keydown', restart, true);
  target.addEventListener('input', restart, true);
  return stop;
}
