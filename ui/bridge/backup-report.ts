import { createStore, type Store } from '../store/store';

/**
 * The host saved the library but could not write today's backup. The student is told once a run; the host tries
 * again at each save, so the notice is not repeated while it keeps failing.
 */
export interface BackupReport {
  store: Store<boolean>;
  failed(): void;
}

export function createBackupReport(): BackupReport {
  const store = createStore(false);
  let told = false;
  return {
    store,
    failed() {
      if (told) return;
      told = true;
      store.set(true);
    },
  };
}

export const backupReport = createBackupReport();

/** True for the answer of a save that went through without its day's backup. */
export function backupFailedIn(answer: unknown): boolean {
  return typeof answer === 'object' && answer !== null && (answer as { backup_failed?: unknown }).backup_failed === true;
}
