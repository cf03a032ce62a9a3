// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { LibraryBridge } from './model';
import { AUTOSAVE_DELAY_MS, createLibraryModel, RETRY_DELAYS_MS } from './model';
import { dayKey } from '../model/daily-words';
import { normaliseAssessments } from '../model/stored';
import { serialiseLibrary } from './library-file';
import { applyChanges } from './saved-file.fixtures';

interface FakeHost extends LibraryBridge {
  stored: string | null;
  linked: Map<string, string[]>;
  failSave: boolean;
  failLinked: boolean;
  failSetAside: boolean;
  setAsideCalls: number;
  saveError: string;
  failKeep: boolean;
  kept: unknown[][];
  events: string[];
}

function fakeHost(stored: string | null = null, loadError?: string): FakeHost {
  const host: FakeHost = {
    stored,
    linked: new Map(),
    failSave: false,
    failLinked: false,
    failSetAside: false,
    setAsideCalls: 0,
    saveError: 'library_too_large',
    failKeep: false,
    kept: [],
    events: [],
    loadLibrary: () => (loadError ? Promise.reject(loadError) : Promise.resolve(host.stored)),
    saveLibrary: (file) => {
      host.events.push('save');
      if (host.failSave) return Promise.reject(host.saveError);
      host.stored = file.text();
      return Promise.resolve(new TextEncoder().encode(host.stored).byteLength);
    },
    setAsideLibrary: () => {
      host.setAsideCalls++;
      host.events.push('set-aside');
      return host.failSetAside ? Promise.reject('disk full') : Promise.resolve('/data/writer-library.unreadable-1.json');
    },
    keepUnreadable: (entries) => {
      host.events.push('keep');
      if (host.failKeep) return Promise.reject('disk_full');
      host.kept.push([...entries]);
      return Promise.resolve('/data/writer-library.unreadable-2025-03-05.json');
    },
    writeLinked: (path, text) => {
      host.events.push(`write ${path}`);
      if (host.failLinked) return Promise.reject('not_a_manuscript');
      host.linked.set(path, [...(host.linked.get(path) ?? []), text]);
      return Promise.resolve(null);
    },
  };
  return host;
}

let clock = Date.UTC(2025, 2, 5, 9, 0, 0);
const now = () => clock;
const quiet = () => undefined;

async function loadedModel(host: FakeHost) {
  const model = createLibraryModel({ bridge: host, now, log: quiet });
  await model.readLibrary();
  return model;
}

const FIELDS = { title: 'Essay', exam: 'ielts_academic', task: 'task2', prompt: 'Q', content: '<p></p>' } as const;
const words = (n: number) => `<p>${Array.from({ length: n }, () => 'word').join(' ')}</p>`;

beforeEach(() => {
  vi.useFakeTimers();
  clock = Date.UTC(2025, 2, 5, 9, 0, 0);
});
afterEach(() => vi.useRealTimers());

describe('reading', () => {
  it.each([[null], ['']])('an empty or missing library (%j) starts empty and idle, without saving', async (text) => {
    const host = fakeHost(text);
    const model = await loadedModel(host);
    await vi.runAllTimersAsync();
    expect(model.libraryStore.get().documents).toEqual([]);
    expect(model.saveStateStore.get()).toBe('idle');
    expect(host.events).toEqual([]);
  });

  it.each([['42'], ['"text"'], ['null'], ['false']])('a library file holding only %s reads as empty and is not set aside', async (text) => {
    const host = fakeHost(text);
    const model = await loadedModel(host);
    expect(model.libraryStore.get()).toEqual({ documents: [], activity: {} });
    expect(model.saveStateStore.get()).toBe('idle');
    model.createDocument(FIELDS);
    await vi.runAllTimersAsync();
    expect(host.events).toEqual(['save']);
  });

  it('adds a day\'s gain to a number, dropping stored entries that are not numbers', async () => {
    const today = dayKey(clock);
    const host = fakeHost(JSON.stringify({ documents: [], activity: { [today]: '12', '2025-03-01': 7 } }));
    const model = await loadedModel(host);
    const doc = model.createDocument(FIELDS);
    model.updateDocument(doc.id, { content: words(5) });
    expect(model.libraryStore.get().activity).toEqual({ [today]: 5, '2025-03-01': 7 });
  });

  it('changes made before the library is loaded are not saved', async () => {
    const host = fakeHost();
    const model = createLibraryModel({ bridge: host, now, log: quiet });
    model.createDocument(FIELDS);
    await vi.runAllTimersAsync();
    expect(host.events).toEqual([]);
  });
});

describe('operations', () => {
  it('adds only growth to today\'s activity: +40 then -15 adds 40', async () => {
    const model = await loadedModel(fakeHost());
    const doc = model.createDocument(FIELDS);
    expect(model.libraryStore.get().activity).toEqual({});
    model.updateDocument(doc.id, { content: words(40) });
    model.updateDocument(doc.id, { content: words(25) });
    expect(model.libraryStore.get().activity).toEqual({ [dayKey(clock)]: 40 });
    expect(model.getDocument(doc.id)?.words).toBe(25);
  });

  it('moves updatedAt only for edits and keeps the document in place', async () => {
    const model = await loadedModel(fakeHost());
    const first = model.createDocument(FIELDS);
    model.createDocument({ ...FIELDS, title: 'Second' });
    clock += 1000;
    model.updateDocument(first.id, { timeSpent: 15 }, { touch: false });
    expect(model.getDocument(first.id)?.updatedAt).toBe(first.updatedAt);
    model.updateDocument(first.id, { title: 'Renamed' });
    expect(model.getDocument(first.id)?.updatedAt).toBe(clock);
    expect(model.libraryStore.get().documents.map((d) => d.title)).toEqual(['Second', 'Renamed']);
  });

  it('creates with the task defaults and ignores given words and times', async () => {
    const model = await loadedModel(fakeHost());
    const doc = model.createDocument({ ...FIELDS, exam: 'cefr', task: 'informal_letter', content: words(3), words: 99, createdAt: 1 });
    expect(doc).toMatchObject({ target: 50, timerMinutes: 10, words: 3, createdAt: clock, updatedAt: clock, pending: null });
    expect(doc.id).toMatch(/^draft-[0-9a-z]+-[0-9a-z]{1,5}$/);
  });

  it('deleting the second of three and undoing twice puts it back once, second', async () => {
    const model = await loadedModel(fakeHost());
    const [c, b, a] = ['c', 'b', 'a'].map((title) => model.createDocument({ ...FIELDS, title }));
    const undo = model.deleteDocument(b!.id);
    expect(model.libraryStore.get().documents.map((d) => d.title)).toEqual(['a', 'c']);
    undo();
    undo();
    expect(model.libraryStore.get().documents.map((d) => d.id)).toEqual([a!.id, b!.id, c!.id]);
    expect(model.deleteDocument('missing')).toBeTypeOf('function');
  });

  it('duplicates a duplicate without its file or assessments', async () => {
    const model = await loadedModel(fakeHost());
    const doc = model.createDocument({ ...FIELDS, title: 'Essay (duplicate)', assessments: normaliseAssessments([{ id: 'a1', result: {} }]), templateId: 't2-opinion' });
    model.linkDocument(doc.id, '/home/s/Essay.writer');
    const copy = model.duplicateDocument(doc.id, '(duplicate)');
    expect(copy).toMatchObject({ title: 'Essay (duplicate) (duplicate)', assessments: [], pending: null, templateId: 't2-opinion' });
    expect(copy).not.toHaveProperty('filePath');
    expect(copy?.id).not.toBe(doc.id);
    expect(model.libraryStore.get().documents[0]?.id).toBe(copy?.id);
    expect(model.duplicateDocument('missing', '(duplicate)')).toBeUndefined();
  });
});

describe('saving', () => {
  it('autosaves once, 500 ms after the last change of a burst', async () => {
    const host = fakeHost();
    const model = await loadedModel(host);
    const doc = model.createDocument(FIELDS);
    await vi.advanceTimersByTimeAsync(AUTOSAVE_DELAY_MS - 100);
    model.updateDocument(doc.id, { title: 'Renamed' });
    await vi.advanceTimersByTimeAsync(AUTOSAVE_DELAY_MS - 1);
    expect(host.events).toEqual([]);
    await vi.advanceTimersByTimeAsync(1);
    expect(host.events).toEqual(['save']);
    expect(model.saveStateStore.get()).toBe('saved');
    expect(JSON.parse(host.stored ?? '{}').documents[0].title).toBe('Renamed');
  });

  it('saveNow cancels the pending autosave and rejects when the host refuses', async () => {
    const host = fakeHost();
    const model = await loadedModel(host);
    model.createDocument(FIELDS);
    host.failSave = true;
    await expect(model.saveNow()).rejects.toBe('library_too_large');
    expect(model.saveStateStore.get()).toBe('error');
    await vi.advanceTimersByTimeAsync(RETRY_DELAYS_MS[0] - 1);
    expect(host.events).toEqual(['save']);
    host.failSave = false;
    await model.saveNow();
    expect(model.saveStateStore.get()).toBe('saved');
  });

  it('rewrites a linked file after an edit only, and retries an unwritten one at the next save', async () => {
    const host = fakeHost();
    const model = await loadedModel(host);
    const doc = model.createDocument(FIELDS);
    model.linkDocument(doc.id, '/s/Essay.writer');
    await model.saveNow();
    expect(host.linked.size).toBe(0);

    model.updateDocument(doc.id, { assessments: normaliseAssessments([{ id: 'a1', result: {} }]) }, { touch: false });
    await model.saveNow();
    expect(host.linked.size).toBe(0);

    clock += 1000;
    model.updateDocument(doc.id, { content: words(5) });
    host.failLinked = true;
    await expect(model.saveNow()).rejects.toBe('not_a_manuscript');
    expect(model.saveStateStore.get()).toBe('error');

    host.failLinked = false;
    host.events.length = 0;
    await model.saveNow();
    expect(host.events).toEqual(['save', 'write /s/Essay.writer']);
    const written = JSON.parse(host.linked.get('/s/Essay.writer')?.[0] ?? '{}');
    expect(written.document.words).toBe(5);

    host.events.length = 0;
    await model.saveNow();
    expect(host.events).toEqual(['save']);
  });

  it('does not write back a file it has just read', async () => {
    const host = fakeHost();
    const model = await loadedModel(host);
    const doc = model.createDocument(FIELDS);
    model.putDocument({ ...doc, id: 'file-1', filePath: '/s/Read.writer' });
    await model.saveNow();
    expect(host.linked.size).toBe(0);
    expect(model.libraryStore.get().documents[0]?.id).toBe('file-1');
  });
});

describe('saving only what changed', () => {
  // The desktop host: the library is read parsed, and a save of changes builds on the file it holds.
  function changesHost(file: string) {
    const host = fakeHost(file);
    const saves: string[] = [];
    host.loadLibrary = () => Promise.resolve({ value: JSON.parse(file) as object });
    host.saveLibrary = (library) => {
      if (host.failSave) return Promise.reject('disk full');
      const changes = library.changes();
      try {
        if (changes === null) throw 'library_base_changed';
        host.stored = applyChanges(host.stored ?? '', changes);
        saves.push('changes');
      } catch {
        host.stored = library.text();
        saves.push('whole');
      }
      return Promise.resolve(null);
    };
    return { host, saves };
  }
  const stored = () =>
    serialiseLibrary(
      {
        documents: ['a', 'b', 'c'].map((id) => ({ ...createLibraryModel({ bridge: fakeHost() }).createDocument(FIELDS), id, title: `Essay ${id}` })),
        activity: {},
      },
      new Date(clock - 86_400_000),
    );

  it('builds each save on the file read or saved before it, and sends the whole library after a failed save', async () => {
    const { host, saves } = changesHost(stored());
    const model = await loadedModel(host);
    const wholeText = () => serialiseLibrary(model.libraryStore.get(), new Date(now()));

    model.updateDocument('b', { content: words(3) });
    await model.saveNow();
    expect(host.stored).toBe(wholeText());
    model.updateDocument('c', { title: 'Renamed' });
    await model.saveNow();
    expect(host.stored).toBe(wholeText());
    expect(saves).toEqual(['changes', 'changes']);

    host.failSave = true;
    model.updateDocument('a', { title: 'Lost?' });
    await expect(model.saveNow()).rejects.toBe('disk full');
    host.failSave = false;
    model.updateDocument('a', { content: words(5) });
    await model.saveNow();
    expect(host.stored).toBe(wholeText());
    expect(saves).toEqual(['changes', 'changes', 'whole']);
  });
});

describe('warming the saves', () => {
  const storedLibrary = (count: number) =>
    JSON.stringify({ documents: Array.from({ length: count }, (_, i) => ({ id: `d${i}`, title: `Essay ${i}`, content: words(200) })) });
  const stringifyCallsOfSave = async (model: Awaited<ReturnType<typeof loadedModel>>) => {
    const spy = vi.spyOn(JSON, 'stringify');
    try {
      await model.saveNow();
      return spy.mock.calls.length;
    } finally {
      spy.mockRestore();
    }
  };

  it('waits for the start signal, then prepares every draft in idle slices before the first save', async () => {
    const model = await loadedModel(fakeHost(storedLibrary(60)));
    const idle: (() => void)[] = [];
    let started = () => undefined as void;
    model.warmSaves(new Promise<void>((done) => (started = done)), (work) => idle.push(work));
    await vi.advanceTimersByTimeAsync(10_000);
    expect(idle).toHaveLength(0);

    started();
    await vi.waitFor(() => expect(idle).toHaveLength(1));
    for (let slices = 0; idle.length > 0 && slices < 1000; slices++) idle.shift()?.();
    expect(idle).toHaveLength(0);

    const empty = await loadedModel(fakeHost(storedLibrary(0)));
    expect(await stringifyCallsOfSave(model)).toBe(await stringifyCallsOfSave(empty));
  });
});

describe('an unreadable library', () => {
  it.each([
    ['text that is not JSON', fakeHost('{"documents": [')],
    ['documents that are not a list', fakeHost('{"documents": {}}')],
    ['a failed read', fakeHost(null, 'permission denied')],
  ])('with %s is kept aside before the first save, and the student is told where', async (_name, host) => {
    const model = await loadedModel(host);
    expect(model.saveStateStore.get()).toBe('error');
    expect(model.libraryStore.get().documents).toEqual([]);
    expect(model.keptCopyStore.get()).toBe('/data/writer-library.unreadable-1.json');
    model.createDocument(FIELDS);
    await vi.runAllTimersAsync();
    expect(host.events).toEqual(['set-aside', 'save']);
    await model.saveNow();
    expect(host.setAsideCalls).toBe(1);
  });

  it('is never replaced while it could not be kept', async () => {
    const host = fakeHost('not json');
    host.failSetAside = true;
    const model = await loadedModel(host);
    expect(model.keptCopyStore.get()).toBeNull();
    model.createDocument(FIELDS);
    await expect(model.saveNow()).rejects.toBe('disk full');
    expect(host.stored).toBe('not json');
    expect(model.saveStateStore.get()).toBe('error');

    host.failSetAside = false;
    await model.saveNow();
    expect(host.events).toEqual(['set-aside', 'set-aside', 'set-aside', 'save']);
    expect(model.keptCopyStore.get()).toBe('/data/writer-library.unreadable-1.json');
  });
});

describe('a failed save', () => {
  it('tries again by itself after 1, 2, 5 and 10 seconds, then every 30, until one works', async () => {
    const host = fakeHost();
    host.saveError = 'disk_full';
    const model = await loadedModel(host);
    model.createDocument(FIELDS);
    await model.saveNow();
    host.failSave = true;
    model.createDocument({ ...FIELDS, title: 'Second' });
    const started = clock;
    const attempts: number[] = [];
    host.saveLibrary = ((save) => (file) => {
      attempts.push(Date.now() - started);
      return save(file);
    })(host.saveLibrary);
    vi.setSystemTime(started);
    await vi.advanceTimersByTimeAsync(AUTOSAVE_DELAY_MS + 1000 + 2000 + 5000 + 10_000 + 30_000 + 30_000);
    const first = AUTOSAVE_DELAY_MS;
    expect(attempts).toEqual([0, 1000, 3000, 8000, 18_000, 48_000, 78_000].map((t) => first + t));
    expect(model.saveErrorStore.get()).toBe('disk_full');

    host.failSave = false;
    await vi.advanceTimersByTimeAsync(30_000);
    expect(model.saveErrorStore.get()).toBeNull();
    expect(model.saveStateStore.get()).toBe('saved');
    expect(JSON.parse(host.stored ?? '{}').documents).toHaveLength(2);
    const done = attempts.length;
    await vi.advanceTimersByTimeAsync(120_000);
    expect(attempts).toHaveLength(done);
  });

  it('does not send a library that is too large again until it changes', async () => {
    const host = fakeHost();
    const model = await loadedModel(host);
    const doc = model.createDocument(FIELDS);
    host.failSave = true;
    await expect(model.saveNow()).rejects.toBe('library_too_large');
    host.events.length = 0;
    await vi.advanceTimersByTimeAsync(120_000);
    expect(host.events).toEqual([]);
    host.failSave = false;
    model.deleteDocument(doc.id);
    await vi.advanceTimersByTimeAsync(AUTOSAVE_DELAY_MS);
    expect(host.events).toEqual(['save']);
    expect(model.saveErrorStore.get()).toBeNull();
  });

  it('"Try again" saves at once, and a later failure starts the waits again from one second', async () => {
    const host = fakeHost();
    host.saveError = 'folder_read_only';
    const model = await loadedModel(host);
    model.createDocument(FIELDS);
    host.failSave = true;
    await expect(model.saveNow()).rejects.toBe('folder_read_only');
    await vi.advanceTimersByTimeAsync(1000 + 2000 + 5000);
    host.events.length = 0;
    host.failSave = false;
    await model.saveNow();
    expect(host.events).toEqual(['save']);
    host.failSave = true;
    model.createDocument(FIELDS);
    await expect(model.saveNow()).rejects.toBe('folder_read_only');
    host.events.length = 0;
    await vi.advanceTimersByTimeAsync(1000);
    expect(host.events).toEqual(['save']);
  });

  it('knows what closing would lose: the drafts changed since the file was last written', async () => {
    const host = fakeHost(JSON.stringify({ documents: [{ id: 'a', title: 'Kept', content: '<p>a</p>', updatedAt: 5 }] }));
    const model = await loadedModel(host);
    expect(model.isSaved()).toBe(true);
    host.failSave = true;
    model.updateDocument('a', { content: '<p>a b</p>' });
    clock += 1000;
    const fresh = model.createDocument({ ...FIELDS, title: 'New' });
    await expect(model.saveNow()).rejects.toBe('library_too_large');
    expect(model.isSaved()).toBe(false);
    expect(model.unsavedDocuments().map((doc) => doc.id)).toEqual([fresh.id, 'a']);
    host.failSave = false;
    await model.saveNow();
    expect(model.isSaved()).toBe(true);
    expect(model.unsavedDocuments()).toEqual([]);
  });

  it('keeps the size the host wrote', async () => {
    const host = fakeHost();
    const model = await loadedModel(host);
    expect(model.sizeStore.get()).toBeNull();
    model.createDocument(FIELDS);
    await model.saveNow();
    expect(model.sizeStore.get()).toBe(new TextEncoder().encode(host.stored ?? '').byteLength);
  });
});

describe('library entries that are not drafts', () => {
  const entries = [{ id: 7, content: '<p>numeric id</p>' }, { id: 'no-content', title: 'T' }, 'a text', 42, null, [1]];
  const file = JSON.stringify({ documents: [{ id: 'ok', title: 'Fine', content: '<p>x</p>' }, ...entries] });

  it('are kept beside the library before the first save, once, and the student is told where', async () => {
    const host = fakeHost(file);
    const model = await loadedModel(host);
    expect(model.libraryStore.get().documents.map((doc) => doc.id)).toEqual(['ok']);
    expect(host.events).toEqual([]);
    model.updateDocument('ok', { title: 'Renamed' });
    await vi.advanceTimersByTimeAsync(AUTOSAVE_DELAY_MS);
    expect(host.events).toEqual(['keep', 'save']);
    expect(host.kept).toEqual([entries]);
    expect(model.keptEntriesStore.get()).toEqual({ path: '/data/writer-library.unreadable-2025-03-05.json', count: entries.length });
    await model.saveNow();
    expect(host.events).toEqual(['keep', 'save', 'save']);
  });

  it('are not left out of the library while they could not be kept', async () => {
    const host = fakeHost(file);
    host.failKeep = true;
    const model = await loadedModel(host);
    model.updateDocument('ok', { title: 'Renamed' });
    await expect(model.saveNow()).rejects.toBe('disk_full');
    expect(host.stored).toBe(file);
    expect(model.saveErrorStore.get()).toBe('disk_full');
    host.failKeep = false;
    await vi.advanceTimersByTimeAsync(RETRY_DELAYS_MS[0]);
    expect(host.kept).toEqual([entries]);
    expect(JSON.parse(host.stored ?? '{}').documents.map((doc: { id: string }) => doc.id)).toEqual(['ok']);
  });

  it('a library of readable drafts keeps nothing aside', async () => {
    const host = fakeHost(JSON.stringify({ documents: [{ id: 'ok', title: 'Fine', content: '<p>x</p>' }] }));
    const model = await loadedModel(host);
    model.updateDocument('ok', { title: 'Renamed' });
    await model.saveNow();
    expect(host.events).toEqual(['save']);
    expect(model.keptEntriesStore.get()).toBeNull();
  });
});
