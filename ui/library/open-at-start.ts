import { bridge } from '../bridge';
import { currentMessages } from '../i18n/locale';
import { navigate } from '../shell/navigation';
import { showToast } from '../shell/toasts';
import { library } from './index';
import { readManuscript } from './manuscript';

/** Opens the manuscript the program was started with. */
export async function openManuscriptAt(path: string): Promise<void> {
  try {
    const file = await bridge.readWriter(path);
    const doc = readManuscript(file.text, file.path, library.libraryStore.get().documents);
    library.putDocument(doc);
    navigate({ screen: 'editor', docId: doc.id });
  } catch (error) {
    console.error('The manuscript could not be opened', error);
    const m = currentMessages();
    if (m) showToast(m.toasts.openFailed, { tone: 'error' });
  }
}
