import type { Bridge } from '../bridge/types';
import { errorText } from '../bridge/errors';
import { createStore, type Store } from '../store/store';
import { taskSpec } from '../model/tasks';
import { wordCountOfHtml } from '../model/text';
import { dayKey } from '../model/daily-words';
import { newDraftId, type Document } from './document';
import {
  EMPTY_LIBRARY,
  libraryFile,
  loadedBase,
  parseLibrary,
  warmLibraryFile,
  type Library,
  type SavedBase,
} from './library-file';
import { manuscriptText } from './manuscript';
import { wellFormedValue } from './well-formed';

export type SaveState = 'idle' | 'saving' | 'saved' | 'error';

/**
 * A linked draft and its file disagree, and the student chooses which to keep: the file was changed elsewhere since
 * it was last read or written ("changed"), or an older copy of it was opened over a newer draft ("older").
 */
export interface LinkedQuestion {
  docId: string;
  path: string;
  reason: 'changed' | 'older';
}

export const AUTOSAVE_DELAY_MS = 500;
/** After a failed save the library tries again by itself, waiting these in turn; the last repeats. */
export const RETRY_DELAYS_MS = [1000, 2000, 5000, 10_000, 30_000] as const;
/** The host refuses a library larger than this. */
export const LIBRARY_LIMIT_BYTES = 25 * 1024 * 1024;
/** From this size on, the student is shown how big the library is and how to make room. */
export const LIBRARY_WARN_BYTES = LIBRARY_LIMIT_BYTES * 0.8;
/** Short enough that a key pressed during an idle slice is still handled within a frame. */
export const WARM_SLICE_MS = 8;

export type LibraryBridge = Pick<Bridge, 'loadLibrary' | 'saveLibrary' | 'setAsideLibrary' | 'keepUnreadable' | 'writeLinked'>;

/** Entries of the stored library that could not be read as drafts, and the file they were kept in. */
export interface KeptEntries {
  path: string;
  count: number;
}

export interface LibraryDeps {
  bridge: LibraryBridge;
  now?: () => number;
  log?: (message: string, error: unknown) => void;
}

export type NewDocumentFields = Partial<Document> & Pick<Document, 'title' | 'exam' | 'task' | 'prompt' | 'content'>;

export interface UpdateOptions {
  /** False for changes that are not edits: they move neither `updatedAt` nor a linked file. */
  touch?: boolean;
}

export type LibraryModel = ReturnType<typeof createLibraryModel>;

export function createLibraryModel({ bridge, now = Date.now, log = console.error }: LibraryDeps) {
  const libraryStore: Store<Library> = createStore<Library>(EMPTY_LIBRARY);
  const saveStateStore: Store<SaveState> = createStore<SaveState>('idle');
  /** Where an unreadable library was kept; the app tells the student once it is set. */
  const keptCopyStore: Store<string | null> = createStore<string | null>(null);
  /** Why the last save failed (the host's code or text); null once a save succeeds. */
  const saveErrorStore: Store<string | null> = createStore<string | null>(null);
  /** The library file's size in bytes, as last written or found at start; null when not known. */
  const sizeStore: Store<number | null> = createStore<number | null>(null);
  /** Where unreadable entries were kept; the app tells the student once it is set. */
  const keptEntriesStore: Store<KeptEntries | null> = createStore<KeptEntries | null>(null);
  // A draft's revision grows with every edit (a clock can give two edits the same millisecond); the linked file
  // is told apart by the revision last written to it. Kept in memory only: a document read at start is revision 0.
  const revisions = new WeakMap<Document, number>();
  let lastRevision = 0;
  const revisionOf = (doc: Document): number => revisions.get(doc) ?? 0;
  const linkedWrites = new Map<string, number>();
  // Drafts whose file was found changed: not written again until the student has chosen.
  const heldLinks = new Set<string>();
  const linkedQuestionStore: Store<LinkedQuestion | null> = createStore<LinkedQuestion | null>(null);
  // Each held draft is asked about once a session; when a question is settled, the next one held is asked.
  const askedLinks = new Set<string>();
  linkedQuestionStore.subscribe((question) => {
    if (question) {
      askedLinks.add(question.docId);
      return;
    }
    const next = [...heldLinks].find((id) => !askedLinks.has(id));
    const path = next === undefined ? undefined : getDocument(next)?.filePath;
    if (next !== undefined && path !== undefined) linkedQuestionStore.set({ docId: next, path, reason: 'changed' });
  });
  let loaded = false;
  // The library as the file holds it: what closing the window would lose is everything since.
  let saved: Library = EMPTY_LIBRARY;
  let failures = 0;
  let retryTimer: ReturnType<typeof setTimeout> | undefined;
  // Entries the stored library holds that are not drafts: a save leaves them out, so they are kept first.
  let unreadable: unknown[] = [];
  let timer: ReturnType<typeof setTimeout> | undefined;
  // Set when the stored library could not be read: it must be kept elsewhere before any save replaces it.
  let mustSetAside = false;
  // The file the host holds, which the next save sends its changes against. Taken as soon as a save is sent: the
  // host writes saves in the order they come, and one built on a file that was never written is refused and sent
  // whole.
  let base: SavedBase | null = null;

  libraryStore.subscribe(() => {
    if (!loaded) return;
    clearTimeout(timer);
    timer = setTimeout(() => {
      save().catch(() => undefined);
    }, AUTOSAVE_DELAY_MS);
  });

  async function setAside(): Promise<void> {
    const where = await bridge.setAsideLibrary();
    mustSetAside = false;
    if (where) keptCopyStore.set(where);
  }

  async function keepUnreadable(): Promise<void> {
    const entries = unreadable;
    // Made well formed as the library is, so the host's check takes them whatever they hold.
    const path = await bridge.keepUnreadable(entries.map((entry) => wellFormedValue(entry)));
    unreadable = [];
    keptEntriesStore.set({ path, count: entries.length });
  }

  async function readLibrary(): Promise<void> {
    try {
      const stored = await bridge.loadLibrary();
      const found: unknown[] = [];
      const library = parseLibrary(stored, now(), found);
      unreadable = found;
      libraryStore.set(library);
      saved = library;
      base = loadedBase(stored, library);
    } catch (error) {
      log('The library could not be read', error);
      saveStateStore.set('error');
      mustSetAside = true;
      await setAside().catch((e: unknown) => log('The unreadable library could not be kept', e));
    }
    loaded = true;
  }

  /**
   * Once `ready`, prepares every draft's part of the first save in idle slices, so that it sends or writes out only
   * what changed: the digests a save of changes names kept drafts by, or, with no file to build on, the bytes of a
   * whole save. Each slice takes the library as it is then: a replaced draft is simply written by its save, and a
   * save before the end prepares the rest itself, in the same slices.
   */
  function warmSaves(ready: Promise<void>, idle: (work: () => void) => void): void {
    const slice = () => {
      if (warmLibraryFile(libraryStore.get().documents, WARM_SLICE_MS, { whole: base === null })) idle(slice);
    };
    void ready.then(() => idle(slice));
  }

  /** What the idle slices have not prepared yet, a slice at a time with the page's work in between. */
  async function prepareRest(): Promise<void> {
    while (warmLibraryFile(libraryStore.get().documents, WARM_SLICE_MS, { whole: base === null })) {
      await new Promise((done) => setTimeout(done, 0));
    }
  }

  function retryLater(error: string): void {
    clearTimeout(retryTimer);
    // The same library would be refused again: only a change (a draft deleted) can make it fit, and a change saves.
    if (error === 'library_too_large') return;
    const delay = RETRY_DELAYS_MS[Math.min(failures, RETRY_DELAYS_MS.length - 1)]!;
    failures += 1;
    retryTimer = setTimeout(() => {
      retryTimer = undefined;
      save().catch(() => undefined);
    }, delay);
  }

  async function save(): Promise<void> {
    clearTimeout(timer);
    timer = undefined;
    clearTimeout(retryTimer);
    retryTimer = undefined;
    saveStateStore.set('saving');
    try {
      if (mustSetAside) await setAside();
      if (unreadable.length > 0) await keepUnreadable();
      await prepareRest();
      const snapshot = libraryStore.get();
      const file = libraryFile(snapshot, new Date(now()), base);
      base = file.base;
      const bytes = await bridge.saveLibrary(file).catch((error: unknown) => {
        if (base === file.base) base = null;
        throw error;
      });
      if (bytes !== null) sizeStore.set(bytes);
      await writeLinkedFiles(snapshot.documents);
      saved = snapshot;
      failures = 0;
      saveErrorStore.set(null);
      saveStateStore.set('saved');
    } catch (error) {
      log('Autosave failed', error);
      saveStateStore.set('error');
      saveErrorStore.set(errorText(error));
      retryLater(errorText(error));
      throw errorText(error);
    }
  }

  /** The drafts changed since the library file was last written, most recently edited first. */
  function unsavedDocuments(): Document[] {
    const kept = new Set(saved.documents);
    return libraryStore
      .get()
      .documents.filter((doc) => !kept.has(doc))
      .sort((a, b) => b.updatedAt - a.updatedAt);
  }

  /** Rewrites each linked file whose draft changed since it was last written, never over a file changed elsewhere. */
  async function writeLinkedFiles(documents: readonly Document[]): Promise<void> {
    for (const doc of documents) {
      const revision = revisionOf(doc);
      const path = doc.filePath;
      if (path === undefined || linkedWrites.get(doc.id) === revision || heldLinks.has(doc.id)) continue;
      let version: string | null;
      try {
        version = await bridge.writeLinked(path, manuscriptText(doc, new Date(now())), doc.fileVersion ?? null);
      } catch (error) {
        if (errorText(error) !== 'linked_file_changed') throw error;
        heldLinks.add(doc.id);
        if (linkedQuestionStore.get() === null && !askedLinks.has(doc.id)) {
          linkedQuestionStore.set({ docId: doc.id, path, reason: 'changed' });
        }
        continue;
      }
      linkedWrites.set(doc.id, revision);
      if (version !== null && version !== doc.fileVersion && getDocument(doc.id)?.filePath === path) {
        updateDocument(doc.id, { fileVersion: version }, { touch: false });
      }
    }
  }

  /**
   * Writes the draft over its linked file whatever stands there now: the student chose this draft over the file.
   * Rejects as a save does.
   */
  async function replaceLinkedFile(id: string): Promise<void> {
    const doc = getDocument(id);
    if (doc?.filePath === undefined) return;
    const version = await bridge.writeLinked(doc.filePath, manuscriptText(doc, new Date(now())), null);
    heldLinks.delete(id);
    linkedWrites.set(id, revisionOf(doc));
    updateDocument(id, { fileVersion: version ?? undefined }, { touch: false });
  }

  /** The draft no longer follows its file (its file's version is kept as a draft of its own). */
  function unlinkDocument(id: string): void {
    const doc = getDocument(id);
    if (doc?.filePath === undefined) return;
    heldLinks.delete(id);
    linkedWrites.delete(id);
    const { filePath: _path, fileVersion: _version, ...rest } = doc;
    const documents = libraryStore.get().documents;
    revisions.set(rest, revisionOf(doc));
    setDocuments(documents.map((d) => (d.id === id ? rest : d)));
  }

  function setDocuments(documents: Document[], activity = libraryStore.get().activity): void {
    libraryStore.set({ documents, activity });
  }

  function getDocument(id: string): Document | undefined {
    return libraryStore.get().documents.find((doc) => doc.id === id);
  }

  function updateDocument(id: string, patch: Partial<Document>, options: UpdateOptions = {}): void {
    const { documents, activity } = libraryStore.get();
    const index = documents.findIndex((doc) => doc.id === id);
    const old = documents[index];
    if (!old) return;
    const next: Document = { ...old, ...patch };
    if (patch.content !== undefined && patch.words === undefined) next.words = wordCountOfHtml(patch.content);
    if (options.touch !== false) {
      next.updatedAt = now();
      revisions.set(next, ++lastRevision);
    } else {
      revisions.set(next, revisionOf(old));
    }
    let nextActivity = activity;
    if (next.words > old.words) {
      // Only growth counts: deleting words never takes back what the day already earned.
      const day = dayKey(now());
      nextActivity = { ...activity, [day]: (activity[day] ?? 0) + (next.words - old.words) };
    }
    setDocuments(documents.map((doc, i) => (i === index ? next : doc)), nextActivity);
  }

  function createDocument(fields: NewDocumentFields): Document {
    const taskRow = taskSpec(fields.exam, fields.task);
    const time = now();
    const doc: Document = {
      notes: '',
      target: taskRow.minWords,
      timerMinutes: taskRow.minutes,
      timeSpent: 0,
      assessments: [],
      pending: null,
      ...fields,
      id: fields.id ?? newDraftId(time),
      words: wordCountOfHtml(fields.content),
      createdAt: time,
      updatedAt: time,
    };
    revisions.set(doc, ++lastRevision);
    setDocuments([doc, ...libraryStore.get().documents]);
    return doc;
  }

  function duplicateDocument(id: string, suffix: string): Document | undefined {
    const source = getDocument(id);
    if (!source) return undefined;
    const { id: _id, filePath: _path, fileVersion: _version, ...fields } = source;
    return createDocument({ ...fields, title: `${source.title} ${suffix}`, assessments: [], pending: null });
  }

  function deleteDocument(id: string): () => void {
    const documents = libraryStore.get().documents;
    const index = documents.findIndex((doc) => doc.id === id);
    const removed = documents[index];
    if (!removed) return () => undefined;
    setDocuments(documents.filter((doc) => doc.id !== id));
    return () => {
      const current = libraryStore.get().documents;
      if (current.some((doc) => doc.id === id)) return;
      setDocuments([...current.slice(0, index), removed, ...current.slice(index)]);
    };
  }

  function putDocument(doc: Document): void {
    const documents = libraryStore.get().documents;
    revisions.set(doc, ++lastRevision);
    // It has just been read from this file: the next save need not write it back.
    if (doc.filePath !== undefined) linkedWrites.set(doc.id, revisionOf(doc));
    heldLinks.delete(doc.id);
    const index = documents.findIndex((d) => d.id === doc.id);
    setDocuments(index < 0 ? [doc, ...documents] : documents.map((d, i) => (i === index ? doc : d)));
  }

  /** `version`: the file's, as the host gave it when it was just written. */
  function linkDocument(id: string, path: string, version?: string): void {
    const doc = getDocument(id);
    if (!doc) return;
    // The file was just written with this version.
    linkedWrites.set(id, revisionOf(doc));
    heldLinks.delete(id);
    updateDocument(id, { filePath: path, fileVersion: version }, { touch: false });
  }

  return {
    libraryStore,
    saveStateStore,
    keptCopyStore,
    saveErrorStore,
    sizeStore,
    keptEntriesStore,
    linkedQuestionStore,
    /** True when closing now would lose nothing: the file holds the library as it is. */
    isSaved: () => libraryStore.get() === saved,
    unsavedDocuments,
    readLibrary,
    warmSaves,
    saveNow: save,
    getDocument,
    updateDocument,
    createDocument,
    duplicateDocument,
    deleteDocument,
    putDocument,
    linkDocument,
    unlinkDocument,
    replaceLinkedFile,
  };
}
