import { useTexts } from '../i18n/use-texts';
import { library } from '../library/library';
import { LIBRARY_LIMIT_BYTES, LIBRARY_WARN_BYTES } from '../library/model';
import { Icon } from '../kit/icon';
import { useStore } from '../store/use-store';

const MB = 1024 * 1024;

/** How big the library has grown and how to make room, once it nears the size the host refuses. */
export function LibrarySizeNote() {
  const { m, fmt, number } = useTexts();
  const bytes = useStore(library.sizeStore);
  if (bytes === null || bytes < LIBRARY_WARN_BYTES) return null;
  // One decimal, never rounded up to the limit while there is still room.
  const size = number(Math.floor((bytes / MB) * 10) / 10);
  return (
    <p class="library-size-note" role="status">
      <Icon name="alert" size={16} />
      <span>{fmt(m.saving.sizeNote, { size, limit: number(LIBRARY_LIMIT_BYTES / MB) })}</span>
    </p>
  );
}
