import { useTexts } from '../i18n/use-texts';
import { libraryStore } from '../library';
import { PageHead } from '../shell/page-head';
import { useStore } from '../store/use-store';

/** Stands in for the home screen until it is built. */
export function HomePlaceholder() {
  const { m, plural } = useTexts();
  const library = useStore(libraryStore);
  return (
    <div class="page">
      <PageHead title={m.nav.home} subtitle={plural(m.drafts.storage, library.documents.length)} />
    </div>
  );
}
