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
  const writeLinked = vi.fn(async () => undefined);
  const library = createLibraryModel({
    bridge: { loadLibrary: async () => null, saveLibrary: async () => undefined, setAsideLibrary: async () => null, writeLinked },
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

  it('reports a host refusal of the file named at start', async () => {
    const { actions, notes } = setup({ readWriter: async () => Promise.reject('not_a_manuscript') });
    await actions.openManuscriptAt('essay.txt');
    expect(notes).toEqual([['That file isn’t a Lumora Writer manuscript.', 'error']]);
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
    expect(writeLinked).toHaveBeenCalledWith('/home/s/Essay.writer', expect.stringContaining('x y'));
  });

  it('keeps the draft as it was when the save fails', async () => {
    const { actions, library, notes } = setup({ saveText: async () => Promise.reject('EACCES') });
    const doc = library.createDocument({ title: 'Essay', exam: 'free', task: 'free', prompt: '', content: '<p>x</p>' });
    await actions.saveAsManuscript(doc.id);
    expect(library.getDocument(doc.id)?.filePath).toBeUndefined();
    expect(notes).toEqual([['Couldn’t save. Your text is still here — try Save as.', 'error']]);
  });
});
