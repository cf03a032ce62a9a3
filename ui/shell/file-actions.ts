import { bridge } from '../bridge';
import { fmt } from '../i18n/format';
import { currentMessages } from '../i18n/locale';
import { library } from '../library';
import { isLinkablePath, manuscriptText, readManuscript } from '../library/manuscript';
import { navigate } from './navigation';
import { showToast } from './toasts';

/** The last component of a path, split at either kind of slash. */
export function baseName(path: string): string {
  return path.split(/[\\/]+/).filter(Boolean).pop() ?? path;
}

/** "Open .writer file": the chosen manuscript goes into the library and opens in the editor. */
export async function openManuscript(): Promise<void> {
  const m = currentMessages();
  if (!m) return;
  try {
    const file = await bridge.openWriter({ title: m.exportDialog.openTitle, label: m.exportDialog.fileLabel });
    if (!file) return;
    const doc = readManuscript(file.text, file.path, library.libraryStore.get().documents);
    library.putDocument(doc);
    showToast(fmt(m.toasts.opened, { file: baseName(file.path) }));
    navigate({ screen: 'editor', docId: doc.id });
  } catch (error) {
    console.error('The manuscript could not be opened', error);
    showToast(m.toasts.openFailed, { tone: 'error' });
  }
}

/** "Save as .writer": writes the manuscript where the student chooses and links the draft to it. */
export async function saveAsManuscript(id: string): Promise<void> {
  const m = currentMessages();
  const doc = library.getDocument(id);
  if (!m || !doc) return;
  try {
    const path = await bridge.saveText('writer', doc.title, manuscriptText(doc), {
      title: m.exportDialog.saveAsTitle,
      label: m.exportDialog.fileLabel,
      reveal: false,
    });
    if (!path) return;
    if (isLinkablePath(path)) library.linkDocument(id, path);
    showToast(fmt(m.toasts.linked, { file: baseName(path) }));
  } catch (error) {
    console.error('The draft could not be saved as a manuscript', error);
    showToast(m.toasts.saveFailed, { tone: 'error' });
  }
}
