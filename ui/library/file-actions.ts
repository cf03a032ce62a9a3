import { bridge } from '../bridge';
import type { Bridge, FileText } from '../bridge/types';
import { fmt } from '../i18n/formatters';
import { currentMessages } from '../i18n/locale';
import type { Messages } from '../i18n/messages';
import { navigate } from '../kit/navigation';
import { showToast } from '../kit/toasts';
import type { Document } from './document';
import { library } from './library';
import { baseName, isLinkablePath, manuscriptText, readManuscriptFile } from './manuscript';
import type { LinkedQuestion } from './model';

/** What the student chose when a linked draft and its file disagree. */
export type LinkedChoice = 'keepDraft' | 'useFile' | 'keepBoth';


export interface FileActionDeps {
  bridge: Pick<Bridge, 'openWriter' | 'readWriter' | 'saveText'>;
  documents: () => readonly Document[];
  getDocument: (id: string) => Document | undefined;
  putDocument: (doc: Document) => void;
  linkDocument: (id: string, path: string, version?: string) => void;
  unlinkDocument: (id: string) => void;
  replaceLinkedFile: (id: string) => Promise<void>;
  ask: (question: LinkedQuestion | null) => void;
  messages: () => Messages | null;
  openEditor: (docId: string) => void;
  notify: (message: string, tone: 'info' | 'error') => void;
  log: (message: string, error: unknown) => void;
}

// What the student reads and edits, the fields a file and its draft can disagree on.
const differs = (a: Document, b: Document): boolean =>
  a.content !== b.content || a.title !== b.title || a.prompt !== b.prompt || a.notes !== b.notes;

export function createFileActions(deps: FileActionDeps) {
  // The file of an open question about an older copy, as it was read.
  const asked = new Map<string, FileText>();

  /** The draft a manuscript file makes, linked to it as read. */
  function draftOf(file: FileText) {
    const read = readManuscriptFile(file.text, file.path, deps.documents());
    if (read.doc.filePath !== undefined && file.version !== undefined) read.doc.fileVersion = file.version;
    return read;
  }

  /**
   * Puts a manuscript read from `path` into the library, in place when that file is already linked. When the
   * library's draft is newer than the file and says something else, nothing is replaced: the student is asked, and
   * the answer is null.
   */
  function take(file: FileText): Document | null {
    const { doc, changedAt } = draftOf(file);
    const linked = doc.filePath === undefined ? undefined : deps.getDocument(doc.id);
    if (linked && linked.updatedAt > changedAt && differs(linked, doc)) {
      asked.set(file.path, file);
      deps.ask({ docId: linked.id, path: file.path, reason: 'older' });
      return null;
    }
    deps.putDocument(doc);
    return doc;
  }

  /** Settles a linked draft's question the way the student chose; the editor then shows the draft kept. */
  async function resolveLinked(question: LinkedQuestion, choice: LinkedChoice): Promise<void> {
    const m = deps.messages();
    if (!m) return;
    try {
      if (choice === 'keepDraft') {
        await deps.replaceLinkedFile(question.docId);
        deps.notify(fmt(m.toasts.linked, { file: baseName(question.path) }), 'info');
        deps.openEditor(question.docId);
      } else {
        const file = asked.get(question.path) ?? (await deps.bridge.readWriter(question.path));
        // Kept as a draft of its own, the library's draft no longer follows the file.
        if (choice === 'keepBoth') deps.unlinkDocument(question.docId);
        const { doc } = draftOf(file);
        deps.putDocument(doc);
        deps.notify(fmt(m.toasts.opened, { file: baseName(question.path) }), 'info');
        deps.openEditor(doc.id);
      }
      asked.delete(question.path);
      deps.ask(null);
    } catch (error) {
      deps.log('The linked file could not be settled', error);
      deps.notify(choice === 'keepDraft' ? m.toasts.saveFailed : m.toasts.openFailed, 'error');
    }
  }

  /** The question is left for later: nothing is replaced, and the file is not written this session. */
  function postponeLinked(question: LinkedQuestion): void {
    asked.delete(question.path);
    deps.ask(null);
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
      const doc = take(file);
      if (!doc) return;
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
      const doc = take(await deps.bridge.readWriter(path));
      if (doc) deps.openEditor(doc.id);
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
      if (isLinkablePath(path)) {
        // Read back for its version: the link must know the file it wrote.
        const version = await deps.bridge.readWriter(path).then((file) => file.version, () => undefined);
        deps.linkDocument(id, path, version);
      }
      deps.notify(fmt(m.toasts.linked, { file: baseName(path) }), 'info');
    } catch (error) {
      deps.log('The draft could not be saved as a manuscript', error);
      deps.notify(m.toasts.saveFailed, 'error');
    }
  }

  return { openManuscript, openManuscriptAt, saveAsManuscript, resolveLinked, postponeLinked };
}

export const { openManuscript, openManuscriptAt, saveAsManuscript, resolveLinked, postponeLinked } = createFileActions({
  bridge,
  documents: () => library.libraryStore.get().documents,
  getDocument: library.getDocument,
  putDocument: library.putDocument,
  linkDocument: library.linkDocument,
  unlinkDocument: library.unlinkDocument,
  replaceLinkedFile: library.replaceLinkedFile,
  ask: (question) => library.linkedQuestionStore.set(question),
  messages: currentMessages,
  openEditor: (docId) => navigate({ screen: 'editor', docId }),
  notify: (message, tone) => showToast(message, { tone }),
  log: (message, error) => console.error(message, error),
});
