import { backupFailedStore } from '../bridge/backup-report';
import { currentMessages } from '../i18n/locale';
import { showToast } from '../kit/toasts';

/** Tells the student, once, that today's backup could not be written; the drafts themselves were saved. */
export function watchBackupReport(): () => void {
  return backupFailedStore.subscribe((failed) => {
    const m = currentMessages();
    // Longer than a notice that only confirms: this one asks the student to read it.
    if (failed && m) showToast(m.toasts.backupFailed, { tone: 'error', ms: 10000 });
  });
}
