import { library } from '../../library/library';
import { createSessionTimer } from './session-timer';


const timer = createSessionTimer({
  now: () => performance.now(),
  every: (tick, ms) => {
    const id = setInterval(tick, ms);
    return () => clearInterval(id);
  },
  getDocument: library.getDocument,
  updateDocument: library.updateDocument,
});

export const timerStore = timer.store;
export const bindTimer = timer.bind;
export const startTimer = timer.start;
export const pauseTimer = timer.pause;
export const resetTimer = timer.reset;
export const detachTimer = timer.detach;

/** The palette's and the goals tab's one button: pause a running timer, else start it. */
export function toggleTimer(): void {
  if (timerStore.get().running) pauseTimer();
  else startTimer();
}
