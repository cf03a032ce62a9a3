import { useEffect } from 'preact/hooks';
import { useTexts } from '../i18n/use-texts';
import { library } from '../library/library';
import { useStore } from '../store/use-store';
import { navStore } from '../kit/navigation';

const PRODUCT = 'Lumora Writer';

/** The page's title, which the desktop window carries: the draft or the screen first, then the product. */
export function WindowTitle() {
  const { m, fmt } = useTexts();
  const nav = useStore(navStore);
  const docs = useStore(library.libraryStore).documents;
  const doc = nav.docId === undefined ? undefined : docs.find((d) => d.id === nav.docId);
  let place: string;
  if (nav.screen === 'editor') place = doc?.title ?? '';
  else if (nav.screen === 'report') place = doc ? fmt(m.window.reportTitle, { title: doc.title }) : '';
  else place = m.nav[nav.screen];
  const title = place ? `${place} — ${PRODUCT}` : PRODUCT;
  useEffect(() => {
    document.title = title;
  }, [title]);
  return null;
}
