// @vitest-environment happy-dom
import { describe, expect, it, vi } from 'vitest';
import en from '../i18n/catalogues/en';
import { normaliseDocument, type Document } from './document';
import { createFileActions, type FileActionDeps } from './file-actions';
import { createLibraryModel } from './model';
import { manuscriptText } from './manuscript';

const source = normaliseDocument({ id: 'draft-1', title: 'Essay', content: '<p>one two</p>' }, 1);
if (!source) throw new Error('fixture');
const MANUSCRIPT = manuscriptText(source);

// One fixed moment: edits that land in the same millisecond must still be told apart.
const NOW = Date.UTC(2026, 0, 12, 9, 30);

function setup(bridge: Partial<FileActionDeps['bridge']> = {}) {
  const writeLinked = vi.fn(async (_path: string, _text: string, _version?: string | null): Promise<string | null> => null);
  const library = createLibraryModel({
    bridge: { loadLibrary: async () => null, saveLibrary: async () => null, setAsideLibrary: async () => null, keepUnreadable: async () => '', writeLinked },
    now: () => NOW,
    log: () => undefined,
  });
  const notes: [string, string][] = [];
  const opened: string[] = [];
  const actions = createFileActions({
    bridge: {
      openWriter: vi.fn(async () => null),
      readWriter: vi.fn(async (path: string) => ({ path, text: MANUSCRIPT })),
      saveText: vi.fn(async () => null),
      ...bridge,
    },
    documents: () => library.libraryStore.get().documents,
    getDocument: library.getDocument,
    putDocument: library.putDocument,
    linkDocument: library.linkDocument,
    unlinkDocument: library.unlinkDocument,
    replaceLinkedFile: library.replaceLinkedFile,
    ask: (question) => library.linkedQuestionStore.set(question),
    messages: () => en,
    openEditor: (id) => opened.push(id),
    notify: (message, tone) => notes.push([message, tone]),
    log: () => undefined,
  });
  return { library, actions, notes, opened, writeLinked };
}

const docs = (library: ReturnType<typeof setup>['library']): Document[] => library.libraryStore.get().documents;

describe('opening manuscripts', () => {
  it('opens the chosen file in the editor and names it', async () => {
    const { actions, library, notes, opened } = setup({ openWriter: async () => ({ path: '/home/s/Essay.writer', text: MANUSCRIPT }) });
    await actions.openManuscript();
    expect(docs(library)).toHaveLength(1);
    expect(opened).toEqual([docs(library)[0]?.id]);
    expect(notes).toEqual([['Opened Essay.writer', 'info']]);
  });

  it('says nothing when the dialog is cancelled', async () => {
    const { actions, library, notes, opened } = setup();
    await actions.openManuscript();
    expect([docs(library), notes, opened]).toEqual([[], [], []]);
  });

  it.each([
    ['a library file', '{"format":"writer.library","version":2,"documents":[]}'],
    ['bad JSON', '{'],
  ])('refuses %s and leaves the library alone', async (_, text) => {
    const { actions, library, notes } = setup({ openWriter: async () => ({ path: '/a.writer', text }) });
    await actions.openManuscript();
    expect(docs(library)).toEqual([]);
    expect(notes).toEqual([['That file isn’t a Lumora Writer manuscript.', 'error']]);
  });

  it('gives one document for one path and two for two paths; a file named at start opens without a notice', async () => {
    const { actions, library, notes, opened } = setup();
    await actions.openManuscriptAt('/home/s/Essay.writer');
    await actions.openManuscriptAt('/home/s/Essay.writer');
    expect(docs(library)).toHaveLength(1);
    await actions.openManuscriptAt('/home/s/Copy.writer');
    expect(docs(library).map((d) => d.filePath)).toEqual(['/home/s/Copy.writer', '/home/s/Essay.writer']);
    expect(new Set(docs(library).map((d) => d.id)).size).toBe(2);
    expect(opened).toHaveLength(3);
    expect(notes).toEqual([]);
  });

  it.each([
    ['not_a_manuscript', 'That file isn’t a Lumora Writer manuscript.'],
    ['file_too_large', 'That file is too large to open: a manuscript can be at most 25 MB.'],
  ])('reports the host refusal %s of the file named at start, and of a chosen file', async (code, text) => {
    const { actions, notes } = setup({
      readWriter: async () => Promise.reject(code),
      openWriter: async () => Promise.reject(code),
    });
    await actions.openManuscriptAt('/home/s/essay.writer');
    await actions.openManuscript();
    expect(notes).toEqual([[text, 'error'], [text, 'error']]);
  });
});

describe('Save as .writer', () => {
  it.each([
    ['links a full path', '/home/s/Essay.writer', '/home/s/Essay.writer'],
    ['never links a bare download name', 'Essay.writer', undefined],
  ])('%s', async (_, answer, linked) => {
    const saveText = vi.fn(async () => answer);
    const { actions, library, notes } = setup({ saveText });
    const doc = library.createDocument({ title: 'Essay', exam: 'free', task: 'free', prompt: '', content: '<p>x</p>' });
    await actions.saveAsManuscript(doc.id);
    expect(saveText).toHaveBeenCalledWith('writer', 'Essay', expect.stringContaining('"format": "writer.manuscript"'), {
      title: 'Save draft as',
      label: 'Lumora Writer manuscript',
    });
    expect(library.getDocument(doc.id)?.filePath).toBe(linked);
    expect(notes).toEqual([['Linked to Essay.writer', 'info']]);
  });

  it('rewrites the linked file only after an edit', async () => {
    const { actions, library, writeLinked } = setup({ saveText: async () => '/home/s/Essay.writer' });
    const doc = library.createDocument({ title: 'Essay', exam: 'free', task: 'free', prompt: '', content: '<p>x</p>' });
    await actions.saveAsManuscript(doc.id);
    await library.saveNow();
    expect(writeLinked).not.toHaveBeenCalled();
    library.updateDocument(doc.id, { content: '<p>x y</p>' });
    await library.saveNow();
    expect(writeLinked).toHaveBeenCalledWith('/home/s/Essay.writer', expect.stringContaining('x y'), null);
  });

  it('keeps the draft as it was when the save fails', async () => {
    const { actions, library, notes } = setup({ saveText: async () => Promise.reject('EACCES') });
    const doc = library.createDocument({ title: 'Essay', exam: 'free', task: 'free', prompt: '', content: '<p>x</p>' });
    await actions.saveAsManuscript(doc.id);
    expect(library.getDocument(doc.id)?.filePath).toBeUndefined();
    expect(notes).toEqual([['Couldn’t save. Your text is still here — try Save as.', 'error']]);
  });
});

/** Manuscript files as the host keeps them: a write naming a version that is no longer there is refused. */
function fakeFiles() {
  const files = new Map<string, { text: string; version: string }>();
  let versions = 0;
  const put = (path: string, text: string) => {
    versions += 1;
    files.set(path, { text, version: `v${versions}` });
    return `v${versions}`;
  };
  const bridge = {
    readWriter: vi.fn(async (path: string) => {
      const file = files.get(path);
      if (!file) throw 'ENOENT';
      return { path, ...file };
    }),
    writeLinked: vi.fn(async (path: string, text: string, version?: string | null) => {
      if (version != null && files.has(path) && files.get(path)?.version !== version) throw 'linked_file_changed';
      return put(path, text);
    }),
  };
  return { files, put, bridge };
}

const PATH = '/home/s/Essay.writer';
const manuscriptOf = (content: string, updatedAt: number) => {
  const doc = normaliseDocument({ id: 'x', title: 'Essay', content, updatedAt }, updatedAt);
  if (!doc) throw new Error('fixture');
  return manuscriptText(doc);
};

function linkedSetup(libraryContent: string, libraryUpdatedAt: number) {
  const fs = fakeFiles();
  let clock = libraryUpdatedAt;
  const library = createLibraryModel({
    bridge: {
      loadLibrary: async () =>
        JSON.stringify({ documents: [{ id: 'mine', title: 'Essay', content: libraryContent, updatedAt: libraryUpdatedAt, filePath: PATH, fileVersion: 'v0' }] }),
      saveLibrary: async () => null,
      setAsideLibrary: async () => null,
      keepUnreadable: async () => '',
      writeLinked: fs.bridge.writeLinked,
    },
    now: () => clock,
    log: () => undefined,
  });
  const notes: [string, string][] = [];
  const opened: string[] = [];
  const actions = createFileActions({
    bridge: { openWriter: async () => null, readWriter: fs.bridge.readWriter, saveText: async () => null },
    documents: () => library.libraryStore.get().documents,
    getDocument: library.getDocument,
    putDocument: library.putDocument,
    linkDocument: library.linkDocument,
    unlinkDocument: library.unlinkDocument,
    replaceLinkedFile: library.replaceLinkedFile,
    ask: (question) => library.linkedQuestionStore.set(question),
    messages: () => en,
    openEditor: (id) => opened.push(id),
    notify: (message, tone) => notes.push([message, tone]),
    log: () => undefined,
  });
  return { fs, library, actions, notes, opened, tick: () => (clock += 1000) };
}

const contentOf = (text: string | undefined) => (JSON.parse(text ?? '{}') as { document?: { content?: string } }).document?.content;

describe('a linked file changed elsewhere', () => {
  async function changedElsewhere() {
    const rig = linkedSetup('<p>library words</p>', 1000);
    // The file the library last wrote, then a newer copy put over it (a USB stick, a synced folder).
    rig.fs.files.set(PATH, { text: manuscriptOf('<p>library words</p>', 1000), version: 'v0' });
    await rig.library.readLibrary();
    rig.fs.put(PATH, manuscriptOf('<p>newer words from the stick</p>', 5000));
    rig.tick();
    rig.library.updateDocument('mine', { content: '<p>library words, edited</p>' });
    await rig.library.saveNow();
    return rig;
  }

  it('is not overwritten: the save goes on and the student is asked once', async () => {
    const rig = await changedElsewhere();
    expect(contentOf(rig.fs.files.get(PATH)?.text)).toBe('<p>newer words from the stick</p>');
    expect(rig.library.linkedQuestionStore.get()).toEqual({ docId: 'mine', path: PATH, reason: 'changed' });
    expect(rig.library.saveStateStore.get()).toBe('saved');
    rig.library.linkedQuestionStore.set(null);
    rig.library.updateDocument('mine', { content: '<p>more</p>' });
    await rig.library.saveNow();
    expect(rig.fs.bridge.writeLinked).toHaveBeenCalledTimes(1);
    expect(rig.library.linkedQuestionStore.get()).toBeNull();
  });

  it.each([
    ['keepDraft', '<p>library words, edited</p>', [['mine', PATH, '<p>library words, edited</p>']]],
    ['useFile', '<p>newer words from the stick</p>', [['mine', PATH, '<p>newer words from the stick</p>']]],
    ['keepBoth', '<p>newer words from the stick</p>', [['file', PATH, '<p>newer words from the stick</p>'], ['mine', undefined, '<p>library words, edited</p>']]],
  ] as const)('%s leaves the file with %s and the drafts as chosen', async (choice, fileContent, drafts) => {
    const rig = await changedElsewhere();
    const question = rig.library.linkedQuestionStore.get();
    if (!question) throw new Error('no question');
    await rig.actions.resolveLinked(question, choice);
    expect(contentOf(rig.fs.files.get(PATH)?.text)).toBe(fileContent);
    const docs = rig.library.libraryStore.get().documents.map((d) => [d.id.startsWith('file-') ? 'file' : d.id, d.filePath, d.content]);
    expect(docs).toEqual(drafts);
    expect(rig.library.linkedQuestionStore.get()).toBeNull();
    // What is linked now follows its file again.
    const linked = rig.library.libraryStore.get().documents.find((d) => d.filePath === PATH);
    rig.tick();
    rig.library.updateDocument(linked?.id ?? '', { content: '<p>after the choice</p>' });
    await rig.library.saveNow();
    expect(contentOf(rig.fs.files.get(PATH)?.text)).toBe('<p>after the choice</p>');
  });
});

describe('opening an older copy of a linked file', () => {
  async function openOlder() {
    const rig = linkedSetup('<p>newer library words</p>', 9000);
    await rig.library.readLibrary();
    rig.fs.put(PATH, manuscriptOf('<p>older words</p>', 2000));
    await rig.actions.openManuscriptAt(PATH);
    return rig;
  }

  it('replaces nothing and asks which to keep', async () => {
    const rig = await openOlder();
    expect(rig.library.getDocument('mine')?.content).toBe('<p>newer library words</p>');
    expect(rig.library.linkedQuestionStore.get()).toEqual({ docId: 'mine', path: PATH, reason: 'older' });
    expect(rig.opened).toEqual([]);
  });

  it.each([
    ['keepDraft', '<p>newer library words</p>', [['mine', PATH, '<p>newer library words</p>']]],
    ['useFile', '<p>older words</p>', [['mine', PATH, '<p>older words</p>']]],
    ['keepBoth', '<p>older words</p>', [['file', PATH, '<p>older words</p>'], ['mine', undefined, '<p>newer library words</p>']]],
  ] as const)('%s keeps the file with %s and the drafts as chosen', async (choice, fileContent, drafts) => {
    const rig = await openOlder();
    const question = rig.library.linkedQuestionStore.get();
    if (!question) throw new Error('no question');
    await rig.actions.resolveLinked(question, choice);
    expect(contentOf(rig.fs.files.get(PATH)?.text)).toBe(fileContent);
    const docs = rig.library.libraryStore.get().documents.map((d) => [d.id.startsWith('file-') ? 'file' : d.id, d.filePath, d.content]);
    expect(docs).toEqual(drafts);
    expect(rig.opened).toHaveLength(1);
  });

  it('opens a newer copy in place without asking', async () => {
    const rig = linkedSetup('<p>library words</p>', 1000);
    await rig.library.readLibrary();
    rig.fs.put(PATH, manuscriptOf('<p>newer file words</p>', 5000));
    await rig.actions.openManuscriptAt(PATH);
    expect(rig.library.getDocument('mine')).toMatchObject({ content: '<p>newer file words</p>', fileVersion: 'v1' });
    expect(rig.library.linkedQuestionStore.get()).toBeNull();
  });
});

it('asks about each linked file found changed, one after the other, once a session', async () => {
  const library = createLibraryModel({
    bridge: {
      loadLibrary: async () =>
        JSON.stringify({
          documents: ['a', 'b'].map((id) => ({ id, content: `<p>${id}</p>`, filePath: `/home/s/${id}.writer`, fileVersion: 'old' })),
        }),
      saveLibrary: async () => null,
      setAsideLibrary: async () => null,
      keepUnreadable: async () => '',
      writeLinked: async () => Promise.reject('linked_file_changed'),
    },
    now: () => NOW,
    log: () => undefined,
  });
  await library.readLibrary();
  await library.saveNow();
  expect(library.linkedQuestionStore.get()).toMatchObject({ docId: 'a', reason: 'changed' });
  library.linkedQuestionStore.set(null);
  expect(library.linkedQuestionStore.get()).toMatchObject({ docId: 'b', reason: 'changed' });
  library.linkedQuestionStore.set(null);
  await library.saveNow();
  expect(library.linkedQuestionStore.get()).toBeNull();
});
