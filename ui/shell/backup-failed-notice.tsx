import { backupReport } from '../bridge/backup-report';
import { useTexts } from '../i18n/use-texts';
import { useStore } from '../store/use-store';
import { Icon } from './icon';

/** Tells the student, once, that today's backup could not be written; their drafts themselves were saved. */
export function BackupFailedNotice() {
  const { m } = useTexts();
  const failed = useStore(backupReport.store);
  if (!failed) return null;
  return (
    <div class="notice-banner" role="status">
      <Icon name="alert" />
      <div>{m.toasts.backupFailed}</div>
      <button type="button" class="icon-button" aria-label={m.common.close} title={m.common.close} onClick={() => backupReport.store.set(false)}>
        <Icon name="close" size={16} />
      </button>
    </div>
  );
}
