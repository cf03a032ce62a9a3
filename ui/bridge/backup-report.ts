import { createStore } from '../store/store';

/**
 * True once a save went through without today's backup. It never turns back within a run: the host tries again at
 * each save, and the student is told once, not at every save while it keeps failing.
 */
export const backupFailedStore = createStore(false);

/** True for the answer of a save that went through without its day's backup. */
export function backupFailedIn(answer: unknown): boolean {
  return typeof answer === 'object' && answer !== null && (answer as { backup_failed?: unknown }).backup_failed === true;
}
