// @vitest-environment happy-dom
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { Document } from '../../library/document';
import { createStore } from '../../store/store';
import { EMPTY_STATS, type EditorStats } from '../stats/measure';
import type { CaretPlace } from './caret-place';
import { IDLE_TIMER, type TimerState, type TimerWarning } from '../timer/timer-state';
import { createManuscriptSession, FLUSH_DELAY_MS } from './session';

const SECTIONS =
  '<p data-label="Intro" data-hint="State your view."><br></p><p data-label="Close" data-hint="Sum up."><br></p>';

function doc(fields: Partial<Document>): Document {
  return {
    id: 'd',
    title: 'Essay',
    exam: 'ielts_academic',
    task: 'task2',
    prompt: '',
    content: '',
    notes: '',
    target: 0,
    timerMinutes: 0,
    timeSpent: 0,
    words: 0,
    createdAt: 1,
    updatedAt: 1,
    assessments: [],
    pending: null,
    ...fields,
  };
}

/** A session on a scratch element, with frames, delays and the editing engine under the test's control. */
function rig(fields: Partial<Document> = {}, timer: Partial<TimerState> = {}, carets = new Map<string, CaretPlace>()) {
  const el = document.createElement('div');
  el.contentEditable = 'true';
  document.body.append(el);
  let stored = doc(fields);
  const frames: Array<() => void> = [];
  let pendingFlush: (() => void) | null = null;
  const updates: Array<Partial<Document>> = [];
  const notes: string[] = [];
  const examEnds: string[] = [];
  let warn: ((warning: TimerWarning) => void) | null = null;
  const exec = vi.fn((_command: string, _value?: string) => true);
  const timerState = { ...IDLE_TIMER, docId: 'd', limit: stored.timerMinutes, spent: stored.timeSpent, ...timer };
  const stats = createStore<EditorStats>(EMPTY_STATS);
  const session = createManuscriptSession(el, 'd', {
    getDocument: (id) => (id === stored.id ? stored : undefined),
    updateDocument: (_id, patch) => {
      updates.push(patch);
      stored = { ...stored, ...patch };
    },
    stats,
    timer: {
      state: () => timerState,
      start: () => {
        timerState.running = true;
      },
      bind: (_id, handler) => {
        warn = handler;
      },
      detach: () => undefined,
    },
    notify: (note) => notes.push(note),
    examEnd: (id) => examEnds.push(id),
    frame: (work) => {
      frames.push(work);
      return () => frames.splice(frames.indexOf(work), 1);
    },
    later: (work) => {
      pendingFlush = work;
      return () => {
        if (pendingFlush === work) pendingFlush = null;
      };
    },
    exec: (command, value) => exec(command, value),
    carets,
  });
  return {
    el,
    session,
    stats,
    updates,
    notes,
    examEnds,
    warn: (warning: TimerWarning) => warn?.(warning),
    stored: () => stored,
    exec,
    timerState,
    runFrames: () => frames.splice(0).forEach((work) => work()),
    framesWaiting: () => frames.length,
    firePendingFlush: () => pendingFlush?.(),
    caretIn(node: Node) {
      const range = document.createRange();
      range.selectNodeContents(node);
      range.collapse(false);
      getSelection()?.removeAllRanges();
      getSelection()?.addRange(range);
    },
  };
}

afterEach(() => {
  document.body.innerHTML = '';
});

describe('opening a document', () => {
  it('gives empty content one empty paragraph and puts the caret in it on the next frame', () => {
    const r = rig({ content: '' });
    r.session.open();
    expect(r.el.innerHTML).toBe('<p><br></p>');
    expect(r.stats.get()).toEqual({ words: 0, characters: 0, blocks: [{ label: '', words: 0, hinted: false, empty: true }], active: 0 });
    expect(r.exec).toHaveBeenCalledWith('defaultParagraphSeparator', 'p');
    r.runFrames();
    expect(document.activeElement).toBe(r.el);
    expect(r.el.firstChild?.contains(getSelection()?.anchorNode ?? null)).toBe(true);
  });

  it('puts the caret at the end of a draft with words the first time, and marks empty sections', () => {
    const r = rig({ content: `<p data-label="Intro" data-hint="h">Some text</p>${SECTIONS}`, words: 2 });
    r.session.open();
    expect(document.activeElement).not.toBe(r.el);
    r.runFrames();
    expect(document.activeElement).toBe(r.el);
    const caret = getSelection()?.getRangeAt(0);
    expect([caret?.collapsed, r.el.querySelectorAll('p')[2]?.contains(caret?.startContainer ?? null)]).toEqual([true, true]);
    expect([...r.el.querySelectorAll('p')].map((p) => p.hasAttribute('data-empty'))).toEqual([false, true, true]);
  });

  it('puts the caret back where the student left the draft when it is opened again', () => {
    const carets = new Map<string, CaretPlace>();
    const content = '<p>Cities grow.</p><p>Many <strong>people</strong> move there.</p><p>Last one.</p>';
    const first = rig({ content, words: 8 }, {}, carets);
    first.session.open();
    first.runFrames();
    const text = first.el.querySelector('strong')?.firstChild as Text;
    const range = document.createRange();
    range.setStart(text, 3);
    getSelection()?.removeAllRanges();
    getSelection()?.addRange(range);
    first.session.selectionChanged();
    (document.activeElement as HTMLElement | null)?.blur();
    first.session.leave();
    document.body.innerHTML = '';

    const again = rig({ content, words: 8 }, {}, carets);
    again.session.open();
    again.runFrames();
    const caret = getSelection()?.getRangeAt(0);
    expect(document.activeElement).toBe(again.el);
    expect([caret?.startContainer.textContent, caret?.startOffset]).toEqual(['people', 3]);
  });

  it('leaves the keyboard to a control that already has it', () => {
    const r = rig({ content: '<p>Some text</p>', words: 2 });
    const other = document.createElement('button');
    document.body.append(other);
    r.session.open();
    other.focus();
    r.runFrames();
    expect(document.activeElement).toBe(other);
  });
});

describe('input handler and flush', () => {
  it('writes the content without display marks and the measured words after the pause', () => {
    const r = rig({ content: SECTIONS });
    r.session.open();
    const intro = r.el.querySelector('p') as HTMLElement;
    intro.textContent = 'Cities grow.';
    r.caretIn(intro);
    r.session.selectionChanged();
    r.session.input('insertText');
    expect(intro.hasAttribute('data-empty')).toBe(false);
    expect(intro.classList.contains('is-active')).toBe(true);
    expect(r.updates).toEqual([]);
    r.firePendingFlush();
    expect(r.updates).toEqual([
      {
        content: '<p data-label="Intro" data-hint="State your view.">Cities grow.</p><p data-label="Close" data-hint="Sum up."><br></p>',
        words: 2,
      },
    ]);
    // Nothing new to write: a second flush is silent.
    r.session.flush();
    expect(r.updates).toHaveLength(1);
  });

  it('measures at most once per frame however many inputs come', () => {
    const r = rig({ content: '<p>a</p>', words: 1 });
    r.session.open();
    // The frame that places the caret on opening.
    r.runFrames();
    for (let i = 0; i < 5; i++) r.session.input('insertText');
    expect(r.framesWaiting()).toBe(1);
  });

  it('takes the label and hint from the paragraph split off a section', () => {
    const r = rig({ content: SECTIONS });
    r.session.open();
    const intro = r.el.querySelector('p') as HTMLElement;
    intro.textContent = 'First';
    r.caretIn(intro);
    r.session.input('insertText');
    const split = intro.cloneNode(false) as HTMLElement;
    split.innerHTML = '<br>';
    intro.after(split);
    r.caretIn(split);
    r.session.input('insertParagraph');
    expect(r.el.innerHTML).toBe(
      '<p data-label="Intro" data-hint="State your view.">First</p><p><br></p><p data-label="Close" data-hint="Sum up." data-empty=""><br></p>',
    );
  });

  it('brings a hint back when a section is emptied by deleting', () => {
    const r = rig({ content: '<p data-label="Intro" data-hint="h">Text</p><p data-label="B" data-hint="b">More</p>' });
    r.session.open();
    for (const p of r.el.querySelectorAll('p')) p.innerHTML = '<br>';
    r.session.input('deleteContentBackward');
    expect(r.el.querySelectorAll('[data-empty]')).toHaveLength(2);
  });

  it('puts one empty paragraph back into a manuscript left without elements', () => {
    const r = rig({ content: '<p>a</p>' });
    r.session.open();
    r.el.textContent = '';
    r.session.input('deleteContentBackward');
    expect(r.el.innerHTML).toBe('<p><br></p>');
  });

  it.each([
    ['a timed draft not yet begun starts', { timerMinutes: 40, timeSpent: 0 }, true],
    ['an untimed draft does not', { timerMinutes: 0, timeSpent: 0 }, false],
    ['a draft with time spent waits for Resume', { timerMinutes: 40, timeSpent: 30 }, false],
  ])('first keystroke: %s', (_name, fields, starts) => {
    const r = rig({ content: '<p>a</p>', ...fields });
    r.session.open();
    r.session.input('insertText');
    expect(r.timerState.running).toBe(starts);
  });
});

describe('word target notice', () => {
  const words = (n: number) => `<p>${'word '.repeat(n).trim()}</p>`;
  it.each([
    ['opened at 240 of 250: once, when the measure first reaches it', 240, 250, [['target']]],
    ['opened at 260 of 250: never', 260, 250, [[]]],
    ['no target: never', 300, 0, [[]]],
  ])('%s', (_name, start, target) => {
    const r = rig({ content: words(start), words: start, target });
    r.session.open();
    const p = r.el.querySelector('p') as HTMLElement;
    for (const n of [249, 251, 200, 270]) {
      p.textContent = 'word '.repeat(n).trim();
      r.session.input('insertText');
      r.runFrames();
    }
    expect(r.notes).toEqual(start < target ? ['target'] : []);
  });
});

describe('active block', () => {
  it('moves the mark with the caret and reports the block index', () => {
    const r = rig({ content: '<p>a</p><ul><li><p>b</p></li></ul><p>c</p>' });
    r.session.open();
    const [first, , last] = r.el.querySelectorAll('p');
    r.caretIn(last as Node);
    r.session.selectionChanged();
    expect(r.stats.get().active).toBe(2);
    r.caretIn(r.el.querySelector('li p') as Node);
    r.session.selectionChanged();
    expect(r.el.querySelector('li p')?.className).toBe('is-active');
    expect(last?.hasAttribute('class')).toBe(false);
    expect(first?.classList.contains('is-active')).toBe(false);
    expect(r.stats.get().active).toBe(1);
  });
});

describe('paste and Tab', () => {
  it.each([
    ['two blocks into an empty section', 'one\r\n\r\ntwo <b>', ['insertHTML', '<p data-label="Intro" data-hint="State your view.">one</p><p>two &lt;b&gt;</p>']],
    ['lines of one block', 'one\ntwo', ['insertText', 'one two']],
    ['a line break inside a block of several', 'a\nb\n\n\nc', ['insertHTML', '<p data-label="Intro" data-hint="State your view.">a<br>b</p><p>c</p>']],
  ])('%s', (_name, clipboard, call) => {
    const r = rig({ content: SECTIONS });
    r.session.open();
    r.caretIn(r.el.querySelector('p') as Node);
    r.exec.mockClear();
    r.session.paste(clipboard);
    expect(r.exec.mock.calls).toEqual([call]);
    r.firePendingFlush();
    expect(r.updates).toHaveLength(1);
  });

  it('pastes nothing for an empty clipboard', () => {
    const r = rig({ content: '<p>a</p>' });
    r.session.open();
    r.exec.mockClear();
    r.session.paste('');
    expect(r.exec).not.toHaveBeenCalled();
  });

  it('handles the engine\'s own input events of a command under the command\'s input type', () => {
    const r = rig({ content: SECTIONS });
    r.session.open();
    const intro = r.el.querySelector('p') as HTMLElement;
    // The engine splits the section and reports plain typing; the paste still counts as a paste.
    r.exec.mockImplementation(() => {
      const copy = intro.cloneNode(true) as HTMLElement;
      intro.after(copy);
      r.caretIn(copy);
      r.session.input('insertText');
      return true;
    });
    r.session.paste('a\n\nb');
    expect(r.el.querySelectorAll('p[data-label="Intro"]')).toHaveLength(1);
  });

  it('inserts an em space for Tab', () => {
    const r = rig({ content: '<p>a</p>', words: 1 });
    r.session.open();
    r.session.tab();
    expect(r.exec).toHaveBeenLastCalledWith('insertText', '\u2003');
  });
});

describe('paste into text', () => {
  it('leaves the paragraphs plain when the caret\'s block has text', () => {
    const r = rig({ content: '<p data-label="Intro" data-hint="h">Some &amp; "text"</p>', words: 2 });
    r.session.open();
    r.caretIn(r.el.querySelector('p') as Node);
    r.exec.mockClear();
    r.session.paste('a & b\n\n"c"');
    expect(r.exec.mock.calls).toEqual([['insertHTML', '<p>a &amp; b</p><p>&quot;c&quot;</p>']]);
  });
});

describe('exam conditions', () => {
  it.each([
    ['exam conditions give no target notice and hand the end to the assess dialog', true, [], ['d']],
    ['an ordinary draft gives the target and time notices', undefined, ['target', 'end'], []],
  ] as const)('at the end of the time: %s', (_name, exam, notes, examEnds) => {
    const r = rig({ content: '<p><br></p>', target: 2, timerMinutes: 40, ...(exam ? { examConditions: exam } : {}) });
    r.session.open();
    const first = r.el.querySelector('p') as HTMLElement;
    first.textContent = 'Two words';
    r.caretIn(first);
    r.session.input('insertText');
    r.runFrames();
    r.warn('end');
    expect(r.notes).toEqual(notes);
    expect(r.examEnds).toEqual(examEnds);
    // Only the exam's end writes the text at once, for the dialog that reads it.
    expect(r.stored().content).toBe(exam ? '<p>Two words</p>' : '<p><br></p>');
  });
});
