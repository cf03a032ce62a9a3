// @vitest-environment happy-dom
import { afterEach, describe, expect, it, vi } from 'vitest';
import { normaliseDocument, storedDocument, type Document } from './document';
import {
  fnv1a32,
  libraryFile,
  loadedBase,
  parseLibrary,
  serialiseLibrary,
  warmLibraryFile,
  type Library,
} from './library-file';
import { applyChanges } from './saved-file.fixtures';
import type { Assessment } from '../model/result';
import { manuscriptText, readManuscript } from './manuscript';
import { wellFormedValue } from './well-formed';

const NOW = Date.UTC(2025, 0, 31, 9, 15, 2, 123);

describe('normaliseDocument', () => {
  it.each([
    ['a stored title of spaces', { title: '   ' }, { title: 'Untitled' }],
    ['target 0 kept as no target', { exam: 'ielts_academic', task: 'task2', target: 0 }, { target: 0 }],
    ['a missing target takes the task minimum', { exam: 'ielts_academic', task: 'task2' }, { target: 250, timerMinutes: 40 }],
    ['numeric strings convert', { target: '120', timerMinutes: '15', timeSpent: '30' }, { target: 120, timerMinutes: 15, timeSpent: 30 }],
    ['null converts to 0', { target: null, words: null }, { target: 0, words: 0 }],
    ['text that is no number falls back', { target: 'lots', timeSpent: 'x', exam: 'free' }, { target: 0, timeSpent: 0 }],
    ['a task of another exam is kept with that exam\'s defaults', { exam: 'ielts_general', task: 'essay' }, { exam: 'ielts_general', task: 'essay', target: 150, timerMinutes: 20 }],
    ['the first version\'s type', { type: 'IELTS General Task 1' }, { exam: 'ielts_general', task: 'task1', target: 150, timerMinutes: 20 }],
    ['words counted when missing', { content: '<p>one two</p><p>three</p>' }, { words: 3 }],
    ['stored words are trusted', { content: '<p>one two</p>', words: 7 }, { words: 7 }],
    ['createdAt falls back to updatedAt', { updatedAt: 5000, createdAt: 0 }, { createdAt: 5000, updatedAt: 5000 }],
    ['updatedAt falls back to the time of reading', {}, { updatedAt: NOW, createdAt: NOW }],
    ['pending kept only as an object', { pending: [1] }, { pending: null }],
  ])('%s', (_name, stored, expected) => {
    const doc = normaliseDocument({ id: 'd', content: '', ...stored }, NOW);
    expect(doc).toMatchObject(expected);
  });

  it.each([
    ['no id', { content: '' }],
    ['a numeric id', { id: 3, content: '' }],
    ['no content', { id: 'd' }],
    ['not an object', 'draft'],
    ['a list', ['d']],
  ])('drops a document with %s', (_name, stored) => {
    expect(normaliseDocument(stored, NOW)).toBeNull();
  });

  it('drops unknown fields and the legacy type, keeps the optional ones', () => {
    const doc = normaliseDocument(
      { id: 'd', content: '', type: 'CEFR essay', colour: 'red', templateId: 't2-opinion', filePath: '/a.writer', checks: { 'essay-0': true } },
      NOW,
    );
    expect(doc).not.toHaveProperty('type');
    expect(doc).not.toHaveProperty('colour');
    expect(doc).toMatchObject({ exam: 'cefr', task: 'essay', templateId: 't2-opinion', filePath: '/a.writer', checks: { 'essay-0': true } });
  });

  it('keeps assessments with an id and drops the others', () => {
    const doc = normaliseDocument({ id: 'd', content: '', assessments: [{ id: 'a1', result: {} }, { result: {} }, null] }, NOW);
    expect(doc?.assessments.map((a) => a.id)).toEqual(['a1']);
  });
});

describe('parseLibrary', () => {
  it('reads a bare list of first-version documents', () => {
    const text = JSON.stringify([{ id: 'a', content: '<p>hi</p>', type: 'IELTS General Task 1' }]);
    const library = parseLibrary(text, NOW);
    expect(library.activity).toEqual({});
    expect(library.documents[0]).toMatchObject({ exam: 'ielts_general', task: 'task1', target: 150, timerMinutes: 20, words: 1 });
  });

  it('reads objects of any version, dropping bad documents in place', () => {
    const text = JSON.stringify({
      format: 'writer.library',
      version: 1,
      documents: [{ id: 'a', content: '' }, { id: 'b' }, { id: 'c', content: '' }],
      activity: { '2025-01-30': 40 },
    });
    const library = parseLibrary(text, NOW);
    expect(library.documents.map((d) => d.id)).toEqual(['a', 'c']);
    expect(library.activity).toEqual({ '2025-01-30': 40 });
  });

  it('hands back the entries it cannot read as drafts, as they were stored', () => {
    const bad = [{ id: 7, content: '<p>numeric id</p>' }, { id: 'b' }, 'text', 42, null];
    const unreadable: unknown[] = [];
    const library = parseLibrary(JSON.stringify({ documents: [{ id: 'a', content: '' }, ...bad] }), NOW, unreadable);
    expect(library.documents.map((d) => d.id)).toEqual(['a']);
    expect(unreadable).toEqual(bad);
  });

  it.each([[null], [''], [undefined], ['42'], ['"text"'], ['null'], ['true'], ['{}']])('gives an empty library for %j', (text) => {
    expect(parseLibrary(text, NOW)).toEqual({ documents: [], activity: {} });
  });

  it.each([['{'], ['{"documents":{}}'], ['{"documents":"x"}']])('refuses %s', (text) => {
    expect(() => parseLibrary(text, NOW)).toThrow();
  });

  it.each([
    ['an object', { format: 'writer.library', version: 2, documents: [{ id: 'a', content: '<p>ü</p>' }, { id: 'b' }], activity: { d: 3 } }],
    ['a bare list', [{ id: 'a', content: '<p>hi</p>', type: 'IELTS General Task 1' }]],
  ])('reads %s the host has parsed as it reads its text', (_name, value) => {
    expect(parseLibrary({ value }, NOW)).toEqual(parseLibrary(JSON.stringify(value), NOW));
  });

  it('gives an empty library for a parsed object without documents and refuses one whose documents are no list', () => {
    expect(parseLibrary({ value: {} }, NOW)).toEqual({ documents: [], activity: {} });
    expect(() => parseLibrary({ value: { documents: 'x' } }, NOW)).toThrow();
  });

  it('cleans stored content as a manuscript\'s is cleaned: nothing that loads, styles the window or frames the app', () => {
    const content =
      '<link rel="preconnect" href="https://tracker.example/"><style>body{display:none}</style>' +
      '<p>Kept <b onclick="x()">words</b></p><iframe src="lumora://app/index.html"></iframe>' +
      `<p>${'<i>'.repeat(1000)}deep${'</i>'.repeat(1000)}</p>`;
    const [doc] = parseLibrary(JSON.stringify({ documents: [{ id: 'd', content }] }), NOW).documents;
    expect(doc?.content).toBe(`<p>Kept <b>words</b></p><p>${'<i>'.repeat(16)}deep${'</i>'.repeat(16)}</p>`);
    expect(doc?.words).toBe(3);
  });

  it('keeps only the activity entries that are numbers', () => {
    const text = JSON.stringify({ documents: [], activity: { a: 12, b: '30', c: null, d: [4], e: { n: 1 }, f: 0, g: 2.5 } });
    expect(parseLibrary(text, NOW).activity).toEqual({ a: 12, f: 0, g: 2.5 });
  });

  it('ignores an activity that is a list', () => {
    expect(parseLibrary('{"documents":[],"activity":[1]}', NOW).activity).toEqual({});
  });
});

describe('serialiseLibrary and manuscriptText', () => {
  const doc = normaliseDocument(
    { id: 'd', title: 'T', exam: 'free', task: 'free', content: '<p>x</p>', filePath: '/a.writer', pending: { id: 'p' }, checks: {} },
    NOW,
  );
  if (!doc) throw new Error('fixture');

  it('writes the fields in their fixed order', () => {
    const text = serialiseLibrary({ documents: [{ ...doc, words: 1 }], activity: { '2025-01-31': 1 } }, new Date(NOW));
    const value = JSON.parse(text) as { documents: Record<string, unknown>[] };
    expect(Object.keys(value)).toEqual(['format', 'version', 'savedAt', 'documents', 'activity']);
    expect(text.startsWith('{"format":"writer.library","version":2,"savedAt":"2025-01-31T09:15:02.123Z"')).toBe(true);
    expect(Object.keys(value.documents[0] ?? {})).toEqual([
      'id', 'title', 'exam', 'task', 'prompt', 'content', 'notes', 'target', 'timerMinutes', 'timeSpent', 'words',
      'createdAt', 'updatedAt', 'filePath', 'assessments', 'pending', 'checks',
    ]);
    expect(parseLibrary(text, NOW).documents[0]).toEqual({ ...doc, words: 1 });
  });

  it.each<[string, unknown, string | undefined]>([
    ['a string', '{"context_hashes":[1]}', '{"context_hashes":[1]}'],
    ['an empty string', '', ''],
    ['a number', 7, undefined],
    ['a list', ['x'], undefined],
  ])('keeps ignored checks given as %s only when they are a string, written last', (_name, stored, kept) => {
    const read = normaliseDocument({ id: 'd', content: '<p>x</p>', checks: {}, ignoredChecks: stored }, NOW);
    expect(read?.ignoredChecks).toBe(kept);
    const written = JSON.parse(serialiseLibrary({ documents: read ? [read] : [], activity: {} }, new Date(NOW))) as {
      documents: Record<string, unknown>[];
    };
    const keys = Object.keys(written.documents[0] ?? {});
    expect(keys.at(-1)).toBe(kept === undefined ? 'checks' : 'ignoredChecks');
    expect(manuscriptText(read!, new Date(NOW)).includes('ignoredChecks')).toBe(kept !== undefined);
  });

  it.each([
    ['the library', (d: Document) => serialiseLibrary({ documents: [d], activity: {} }, new Date(NOW)), 'documents'],
    ['a manuscript', (d: Document) => manuscriptText(d, new Date(NOW)), 'document'],
  ])('%s is written with U+FFFD in place of a lone surrogate', (_name, write, field) => {
    const text = write({ ...doc, title: 'T\uD83D', content: '<p>a\uDE00b \uD83D\uDE00</p>', notes: '\uDC00' });
    // JSON.stringify writes a lone surrogate as an escape, which no UTF-8 reader accepts.
    expect(text).not.toMatch(/\\ud[89a-f]/i);
    const value = JSON.parse(text) as Record<string, Document | Document[]>;
    const written = [value[field]].flat()[0];
    expect(written).toMatchObject({ title: 'T\uFFFD', content: '<p>a\uFFFDb \uD83D\uDE00</p>', notes: '\uFFFD' });
  });

  it('leaves the link and the job out of a manuscript', () => {
    const value = JSON.parse(manuscriptText(doc, new Date(NOW))) as { format: string; document: Record<string, unknown> };
    expect(value.format).toBe('writer.manuscript');
    expect(value.document).not.toHaveProperty('filePath');
    expect(value.document).not.toHaveProperty('pending');
    expect(manuscriptText(doc, new Date(NOW))).toContain('\n  "version": 2');
  });
});

describe('exam conditions', () => {
  const base = { id: 'd', title: 'T', exam: 'free', task: 'free', content: '<p>x</p>', checks: {} };

  it.each([
    ['true', true, true],
    ['false', false, undefined],
    ['the text "true"', 'true', undefined],
    ['1', 1, undefined],
    ['null', null, undefined],
    ['an object', { on: true }, undefined],
  ])('is kept from %s only when it is true', (_name, stored, kept) => {
    const doc = normaliseDocument({ ...base, examConditions: stored }, NOW);
    expect(doc?.examConditions).toBe(kept);
    if (kept === undefined) expect(doc).not.toHaveProperty('examConditions');
  });

  it('is written last, only when set, and read back by the library and by a manuscript', () => {
    const doc = normaliseDocument({ ...base, examConditions: true }, NOW);
    if (!doc) throw new Error('fixture');
    const text = serialiseLibrary({ documents: [doc, { ...doc, id: 'e', examConditions: undefined }], activity: {} }, new Date(NOW));
    const stored = (JSON.parse(text) as { documents: Record<string, unknown>[] }).documents;
    expect(Object.keys(stored[0] ?? {}).slice(-2)).toEqual(['checks', 'examConditions']);
    expect(stored[0]?.examConditions).toBe(true);
    expect(stored[1]).not.toHaveProperty('examConditions');
    const [again, other] = parseLibrary(text, NOW).documents;
    expect(again).toEqual(doc);
    expect(other).not.toHaveProperty('examConditions');

    const manuscript = manuscriptText(doc, new Date(NOW));
    expect((JSON.parse(manuscript) as { document: Record<string, unknown> }).document.examConditions).toBe(true);
    expect(readManuscript(manuscript, '/home/s/Exam.writer', [], NOW)).toMatchObject({ examConditions: true, content: '<p>x</p>' });
    const plain = manuscriptText({ ...doc, examConditions: undefined }, new Date(NOW));
    expect(readManuscript(plain, '/home/s/Plain.writer', [], NOW)).not.toHaveProperty('examConditions');
  });
});

describe('serialiseLibrary from each document\'s own text', () => {
  // The library file as a single JSON.stringify of the whole library writes it.
  const wholeText = (library: Library, now: Date) =>
    JSON.stringify(
      wellFormedValue({
        format: 'writer.library',
        version: 2,
        savedAt: now.toISOString(),
        documents: library.documents.map((doc) => storedDocument(doc)),
        activity: library.activity,
      }),
    );

  const assessment = (id: string, text: string): Assessment => ({
    id,
    clientRef: '',
    createdAt: '2025-01-30T08:00:00.000Z',
    mode: 'full',
    exam: 'ielts_academic',
    task: 'task2',
    feedbackLanguage: 'uz',
    text,
    wordCount: 0,
    applied: [0, 3],
    result: {
      mode: 'full',
      overall: { scale: 'ielts_band', band: 6.5, label: text },
      issues: [{ quote: text, type: 'grammar', severity: 'minor', suggestion: '', explanation: 'oʻ gʻ ʼ' }],
      criteria: [],
    } as unknown as Assessment['result'],
  });

  const draft = (id: string, fields: Partial<Document>): Document => ({
    ...(normaliseDocument({ id, content: '', exam: 'ielts_academic', task: 'task2' }, NOW) as Document),
    ...fields,
  });

  const odd = [
    '',
    'a\uD83Db',
    '\uDE00 at the start',
    'at the end \uD83D',
    '\uDE00\uD83D reversed pair',
    'emoji \uD83D\uDE00 and \u{1F469}\u200D\u{1F4BB}',
    'line\u2028separator\u2029paragraph',
    'quote " backslash \\ tab \t newline \n nul \u0000 del \u007f',
    '<p>Привет, oʻzbek tili, 中文</p>',
    '\uFEFF\uFFFF\uFFFE',
  ];

  const libraries: [string, Library][] = [
    ['an empty library', { documents: [], activity: {} }],
    [
      'odd texts in every kind of field',
      {
        documents: odd.map((text, i) =>
          draft(`d${i}${text}`, {
            title: text,
            prompt: text,
            content: text,
            notes: text,
            assessments: [assessment(`a${i}`, text), assessment(`b${i}`, odd[(i + 1) % odd.length] ?? '')],
            pending: i % 2 ? { clientRef: text, [text]: [text, i] } : null,
          }),
        ),
        activity: { '2025-01-30': 12, [odd[1] ?? '']: 3 },
      },
    ],
    [
      'optional fields present, absent and undefined',
      {
        documents: [
          draft('with', { templateId: 't2-opinion', filePath: '/home/a/Essay \uD83D.writer', checks: { 'essay-0': true, __proto__x: false } }),
          draft('proto', { checks: JSON.parse('{"__proto__": true, "\\ud800": false}') as Record<string, boolean> }),
          draft('undefined', { templateId: undefined, filePath: undefined, checks: undefined }),
          draft('numbers', { target: 0, timerMinutes: -1, timeSpent: 0.5, words: 1e21, createdAt: 0, updatedAt: 2 ** 53 }),
        ],
        activity: {},
      },
    ],
  ];

  // The text, and the text quoted as the host's arguments carry it.
  const expectExact = (library: Library) => {
    const whole = wholeText(library, new Date(NOW));
    const file = libraryFile(library, new Date(NOW));
    expect(file.text()).toBe(whole);
    expect(new TextDecoder().decode(file.quotedUtf8('{"contents":', '}'))).toBe(JSON.stringify({ contents: whole }));
    expect(serialiseLibrary(library, new Date(NOW))).toBe(whole);
  };

  it.each(libraries)('writes %s exactly as the whole library is written', (_name, library) => {
    expectExact(library);
    // Again, from the documents' kept texts.
    expectExact(library);
  });

  it('stays exact across edits, deletions and insertions of documents', () => {
    let library = libraries[1]?.[1] as Library;
    serialiseLibrary(library, new Date(NOW));
    const [first, second, ...rest] = library.documents as [Document, Document, ...Document[]];
    const edits: Library[] = [
      { ...library, documents: [{ ...first, content: `${first.content} more`, updatedAt: 9 }, second, ...rest] },
      { ...library, documents: [second, ...rest] },
      { documents: [draft('new', { title: '\uD83D' }), first, ...rest], activity: { ...library.activity, x: 1 } },
      { ...library, documents: [{ ...second, assessments: [] }, first, ...rest] },
    ];
    for (library of edits) expectExact(library);
  });

  it('writes out again only the documents that changed since the last save', () => {
    const reads = new Map<string, number>();
    // A draft that counts how often its content is read.
    const counted = (id: string): Document => {
      const doc = draft(id, {});
      let content = `<p>${id}</p>`;
      Object.defineProperty(doc, 'content', {
        enumerable: true,
        get: () => {
          reads.set(id, (reads.get(id) ?? 0) + 1);
          return content;
        },
        set: (value: string) => (content = value),
      });
      return doc;
    };
    const [a, b, c] = [counted('a'), counted('b'), counted('c')];
    serialiseLibrary({ documents: [a, b, c], activity: {} }, new Date(NOW));
    const edited = { ...b, content: '<p>b edited</p>' };
    const text = serialiseLibrary({ documents: [a, edited, c], activity: {} }, new Date(NOW));
    // The edited copy is a new object; the other two were read by the first save only.
    expect([reads.get('a'), reads.get('c')]).toEqual([1, 1]);
    expect(JSON.parse(text)).toMatchObject({ documents: [{ content: '<p>a</p>' }, { content: '<p>b edited</p>' }, { content: '<p>c</p>' }] });
  });
});

describe('warmLibraryFile', () => {
  const texts = ['', 'quote " backslash \\ newline \n', 'a\uD83Db \uDE00', '<p>Привет, oʻzbek tili, 中文 \u{1F469}</p>'];
  // New document objects on every call: nothing kept from an earlier test.
  const freshLibrary = (count: number): Library => ({
    documents: Array.from(
      { length: count },
      (_, i) => normaliseDocument({ id: `d${i}`, title: texts[i % texts.length], content: texts[(i + 1) % texts.length] }, NOW) as Document,
    ),
    activity: { '2025-01-30': 4 },
  });
  const warmAll = (library: Library, whole = false) => {
    while (warmLibraryFile(library.documents, Infinity, { whole }));
  };
  const written = (library: Library) => {
    const file = libraryFile(library, new Date(NOW));
    return { text: file.text(), quoted: Array.from(file.quotedUtf8('{"contents":', '}')) };
  };
  const stringifyCalls = (library: Library) => {
    const spy = vi.spyOn(JSON, 'stringify');
    try {
      written(library);
      return spy.mock.calls.length;
    } finally {
      spy.mockRestore();
    }
  };
  // Each call of the clock is `step` ms after the one before.
  const steppingClock = (step: number) => {
    let t = 0;
    return () => (t += step);
  };
  const slicesToWarm = (library: Library, budgetMs: number, step: number) => {
    const clock = steppingClock(step);
    let slices = 1;
    while (warmLibraryFile(library.documents, budgetMs, { clock })) slices += 1;
    return slices;
  };

  afterEach(() => vi.restoreAllMocks());

  it('leaves no document for a later whole save to write out', () => {
    const library = freshLibrary(40);
    warmAll(library, true);
    expect(stringifyCalls(library)).toBe(stringifyCalls({ documents: [], activity: library.activity }));
  });

  it('leaves no document for a later save of changes to read out', () => {
    const changesStringifyCalls = (library: Library) => {
      const base = libraryFile(library, new Date(NOW)).base;
      const spy = vi.spyOn(JSON, 'stringify');
      try {
        libraryFile(library, new Date(NOW + 1000), base).changes();
        return spy.mock.calls.length;
      } finally {
        spy.mockRestore();
      }
    };
    const [library, one] = [freshLibrary(40), freshLibrary(1)];
    warmAll(library);
    warmAll(one);
    expect(changesStringifyCalls(library)).toBe(changesStringifyCalls(one));
  });

  it('writes the same bytes as a library that was never warmed', () => {
    const [forChanges, forWhole] = [freshLibrary(12), freshLibrary(12)];
    warmAll(forChanges);
    warmAll(forWhole, true);
    expect(written(forChanges)).toEqual(written(freshLibrary(12)));
    expect(written(forWhole)).toEqual(written(freshLibrary(12)));
  });

  it.each([
    // documents, budget, clock step, slices
    ['stops once the budget has passed', 10, 8, 3, 4],
    ['warms at least one document in a slice that has no time', 5, 0, 3, 5],
    ['warms everything in a slice that has time for it', 30, 1000, 1, 1],
  ])('%s', (_name, count, budgetMs, step, slices) => {
    expect(slicesToWarm(freshLibrary(count), budgetMs, step)).toBe(slices);
  });

  it('skips documents that are already warm', () => {
    const library = freshLibrary(10);
    expect(warmLibraryFile(library.documents.slice(0, 4), Infinity)).toBe(false);
    // Only the six left take time: two slices of three.
    expect(slicesToWarm(library, 8, 3)).toBe(2);
    expect(warmLibraryFile(library.documents, 0)).toBe(false);
  });
});

describe('a save of changes', () => {
  const doc = (id: string, content: string) => normaliseDocument({ id, title: `Essay ${id}`, content }, NOW) as Document;
  const a = doc('a', '<p>Привет, oʻzbek tili \u{1F469} "quoted" \\ back</p>');
  const b = doc('b', '<p>plain</p>');
  const c = doc('c', '<p>中文 \u2028 line</p>');
  const edited = { ...b, content: '<p>plain, then edited</p>' };
  const d = doc('d', '<p>new draft</p>');
  const library = (documents: Document[], activity = { '2025-01-30': 4 }): Library => ({ documents, activity });

  it.each([
    ['one draft edited', [a, edited, c]],
    ['a new draft first', [d, a, b, c]],
    ['the first draft deleted', [b, c]],
    ['the last draft deleted', [a, b]],
    ['drafts reordered', [c, a, b]],
    ['nothing changed', [a, b, c]],
  ])('writes the file a whole save writes: %s', (_name, documents) => {
    const before = libraryFile(library([a, b, c]), new Date(NOW));
    const after = libraryFile(library(documents, { '2025-01-30': 9 }), new Date(NOW + 60_000), before.base);
    const changes = after.changes();
    expect(changes).not.toBeNull();
    expect(applyChanges(before.text(), changes as string)).toBe(after.text());
    // Only the drafts that are not in the file before travel as text.
    expect(changes).not.toContain('Привет');
  });

  it('builds on the file it was read from, when the page writes its drafts as they stand there', () => {
    const stored = serialiseLibrary(library([a, b, c]), new Date(NOW));
    const value = JSON.parse(stored) as object;
    const read = parseLibrary({ value }, NOW);
    const after = libraryFile(library([read.documents[0]!, edited, read.documents[2]!]), new Date(NOW + 1), loadedBase({ value }, read));
    expect(applyChanges(stored, after.changes() as string)).toBe(after.text());
  });

  it.each([
    ['a space in its head', (text: string) => text.replace('"version":2,', '"version": 2,')],
    ['a draft written another way', (text: string) => text.replace('"title":"Essay b"', '"title": "Essay b"')],
  ])('is refused by the host when the file read had %s', (_name, rewrite) => {
    const stored = rewrite(serialiseLibrary(library([a, b, c]), new Date(NOW)));
    const value = JSON.parse(stored) as object;
    const read = parseLibrary({ value }, NOW);
    const after = libraryFile(library([read.documents[0]!, edited, read.documents[2]!]), new Date(NOW + 1), loadedBase({ value }, read));
    expect(() => applyChanges(stored, after.changes() as string)).toThrow('library_base_changed');
  });

  it.each([
    ['text', 'a text'],
    ['another format', { format: 'writer.library', version: 1, savedAt: 'x', documents: [] }],
    ['no saved time', { format: 'writer.library', version: 2, documents: [] }],
  ])('has nothing to build on when what was read is %s', (_name, stored) => {
    const read = typeof stored === 'string' ? stored : { value: stored };
    expect(loadedBase(read, library([]))).toBeNull();
  });

  it('sends the whole library when no draft is kept', () => {
    const before = libraryFile(library([a]), new Date(NOW));
    expect(libraryFile(library([d]), new Date(NOW + 1), before.base).changes()).toBeNull();
    expect(libraryFile(library([d]), new Date(NOW + 1)).changes()).toBeNull();
  });

  it('hashes as the host does (FNV-1a\'s published vectors)', () => {
    const encode = (text: string) => new TextEncoder().encode(text);
    expect([fnv1a32(encode('')), fnv1a32(encode('a')), fnv1a32(encode('foobar'))]).toEqual([0x811c9dc5, 0xe40c292c, 0xbf9cf968]);
  });
});
