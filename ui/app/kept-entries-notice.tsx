import { useTexts } from '../i18n/use-texts';
import { library } from '../library/library';
import { useStore } from '../store/use-store';
import { Icon } from '../kit/icon';

/** Tells the student, once, where the library entries that could not be read were kept; stays until dismissed. */
export function KeptEntriesNotice() {
  const { m, plural } = useTexts();
  const kept = useStore(library.keptEntriesStore);
  if (!kept) return null;
  const [before, after = ''] = plural(m.saving.entriesKept, kept.count, { n: kept.count, path: '\u0000' }).split('\u0000');
  return (
    <div class="notice-banner" role="alert">
      <Icon name="alert" />
      <div>
        {before}
        <code>{kept.path}</code>
        {after}
      </div>
      <button type="button" class="icon-button" aria-label={m.common.close} title={m.common.close} onClick={() => library.keptEntriesStore.set(null)}>
        <Icon name="close" size={16} />
      </button>
    </div>
  );
}
