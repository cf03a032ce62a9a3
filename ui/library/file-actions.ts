import { bridge } from '../bridge';
import type { Bridge } from '../bridge/types';
import { fmt } from '../i18n/formatters';
import { currentMessages } from '../i18n/locale';
import type { Messages } from '../i18n/messages';
import { navigate } from '../shell/navigation';
import { showToast } from '../shell/toasts';
import type { Document } from './document';
import { library } from './library';
import { baseName, isLinkablePath, manuscriptText, readManuscript } from './manuscript';


export interface FileActionDeps {
  bridge: Pick<Bridge, 'openWriter' | 'readWriter' | 'saveText'>;
  documents: () => readonly Document[];
  getDocument: (id: string) => Document | undefined;
  putDocument: (doc: Document) => void;
  linkDocument: (id: string, path: string) => void;
  messages: () => Messages | null;
  openEditor: (docId: string) => void;
  notify: (message: string, tone: 'info' | 'error') => void;
  log: (message: string, error: unknown) => void;
}

export function createFileActions(deps: FileActionDeps) {
  /** Puts a manuscript read from `path` into the library (in place when that file is already linked). */
  function take(text: string, path: string): Document {
    const doc = readManuscript(text, path, deps.documents());
    deps.putDocument(doc);
    return doc;
  }

  function openFailed(m: Messages, error: unknown): void {
    deps.log('The manuscript could not be opened', error);
    // The host refuses a file over its size limit before reading it: saying it is no manuscript would mislead.
    deps.notify(error === 'file_too_large' ? m.toasts.openTooLarge : m.toasts.openFailed, 'error');
  }

  /** "Open .writer file": the chosen manuscript goes into the library and opens in the editor. */
  async function openManuscript(): Promise<void> {
    const m = deps.messages();
    if (!m) return;
    try {
      const file = await deps.bridge.openWriter({ title: m.exportDialog.openTitle, label: m.exportDialog.fileLabel });
      if (!file) return;
      const doc = take(file.text, file.path);
      deps.notify(fmt(m.toasts.opened, { file: baseName(file.path) }), 'info');
      deps.openEditor(doc.id);
    } catch (error) {
      openFailed(m, error);
    }
  }

  /** Opens the manuscript the program was started with (a double-clicked `.writer` file), without a notice. */
  async function openManuscriptAt(path: string): Promise<void> {
    const m = deps.messages();
    if (!m) return;
    try {
      const file = await deps.bridge.readWriter(path);
      deps.openEditor(take(file.text, file.path).id);
    } catch (error) {
      openFailed(m, error);
    }
  }

  /** "Save as .writer": writes the manuscript where the student chooses and links the draft to that file. */
  async function saveAsManuscript(id: string): Promise<void> {
    const m = deps.messages();
    const doc = deps.getDocument(id);
    if (!m || !doc) return;
    try {
      const path = await deps.bridge.saveText('writer', doc.title, manuscriptText(doc), {
        title: m.exportDialog.saveAsTitle,
        label: m.exportDialog.fileLabel,
      });
      if (!path) return;
      if (isLinkablePath(path)) deps.linkDocument(id, path);
      deps.notify(fmt(m.toasts.linked, { file: baseName(path) }), 'info');
    } catch (error) {
      deps.log('The draft could not be saved as a manuscript', error);
      deps.notify(m.toasts.saveFailed, 'error');
    }
  }

  return { openManuscript, openManuscriptAt, saveAsManuscript };
}

export const { openManuscript, openManuscriptAt, saveAsManuscript } = createFileActions({
  bridge,
  documents: () => library.libraryStore.get().documents,
  getDocument: library.getDocument,
  putDocument: library.putDocument,
  linkDocument: library.linkDocument,
  messages: currentMessages,
  openEditor: (docId) => navigate({ screen: 'editor', docId }),
  notify: (message, tone) => showToast(message, { tone }),
  log: (message, error) => console.error(message, error),
});
