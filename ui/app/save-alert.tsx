import { bridge } from '../bridge';
import { isDesktop } from '../bridge/host';
import type { Texts } from '../i18n/text';
import { useTexts } from '../i18n/use-texts';
import { library } from '../library/library';
import { LIBRARY_LIMIT_BYTES } from '../library/model';
import { useStore } from '../store/use-store';
import { closePromptStore } from './close-guard';
import { Icon } from '../kit/icon';

const LIMIT_MB = LIBRARY_LIMIT_BYTES / (1024 * 1024);

/** What went wrong with a save and what to do about it, from the host's code. */
export function saveFailureText({ m, fmt }: Texts, code: string): string {
  switch (code) {
    case 'disk_full':
      return m.saving.diskFull;
    case 'folder_read_only':
      return m.saving.readOnly;
    case 'library_too_large':
      return fmt(m.saving.tooLarge, { limit: LIMIT_MB });
    default:
      return m.saving.failed;
  }
}

// Codes the student is told about in words; anything else is the system's own text, shown as the detail.
const KNOWN = new Set(['disk_full', 'folder_read_only', 'library_too_large']);

/**
 * Stays over every screen while the library cannot be saved, until a save succeeds: the library keeps trying by
 * itself, and "Try again" tries at once.
 */
export function SaveAlert() {
  const texts = useTexts();
  const { m } = texts;
  const error = useStore(library.saveErrorStore);
  // The close prompt says the same and asks what to do; one voice at a time.
  const closing = useStore(closePromptStore);
  if (error === null || closing) return null;
  const tryAgain = () => void library.saveNow().catch(() => undefined);
  return (
    <div class="save-alert" role="alert">
      <Icon name="alert" />
      <div class="save-alert-text">
        <strong>{m.saving.alertTitle}</strong>
        <span>
          {saveFailureText(texts, error)} {error !== 'library_too_large' && m.saving.retrying}
        </span>
        {!KNOWN.has(error) && <code>{error}</code>}
      </div>
      <div class="save-alert-actions">
        {isDesktop && error === 'folder_read_only' && (
          <button type="button" class="button" onClick={() => void bridge.openDataDir().catch(() => undefined)}>
            <Icon name="folder" size={16} />
            {m.saving.showFolder}
          </button>
        )}
        <button type="button" class="button button-primary" onClick={tryAgain}>
          {m.saving.tryAgain}
        </button>
      </div>
    </div>
  );
}
