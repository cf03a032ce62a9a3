import { useTexts } from '../i18n/use-texts';
import { library } from '../library/library';
import { useStore } from '../store/use-store';
import { Icon } from '../kit/icon';

/** Tells the student where the library that could not be read was kept; stays until dismissed. */
export function KeptCopyNotice() {
  const { m } = useTexts();
  const where = useStore(library.keptCopyStore);
  if (!where) return null;
  const [before, after = ''] = m.toasts.libraryKept.split('{path}');
  return (
    <div class="notice-banner" role="alert">
      <Icon name="alert" />
      <div>
        {before}
        <code>{where}</code>
        {after}
      </div>
      <button type="button" class="icon-button" aria-label={m.common.close} title={m.common.close} onClick={() => library.keptCopyStore.set(null)}>
        <Icon name="close" size={16} />
      </button>
    </div>
  );
}
