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

/** The manuscript's blocks as tag, label and inner HTML. */
const shape = (el: HTMLElement) => [...el.children].map((b) => [b.tagName.toLowerCase(), b.getAttribute('data-label'), b.innerHTML]);

function caretAt(node: Node, offset: number) {
  const range = document.createRange();
  range.setStart(node, offset);
  getSelection()?.removeAllRanges();
  getSelection()?.addRange(range);
}

describe('paste and Tab', () => {
  const START = '<p>Start end</p>';
  // The caret after "Start " unless the case puts it in the first section.
  it.each([
    ['two blocks into an empty section', SECTIONS, 'one\r\n\r\ntwo <b>', '', [['p', 'Intro', 'one'], ['p', null, 'two &lt;b&gt;'], ['p', 'Close', '<br>']]],
    ['Word\'s plain text: a paragraph per line, the text after the caret its own', START, 'one\r\ntwo', '', [['p', null, 'Start one'], ['p', null, 'two'], ['p', null, 'end']]],
    ['blank lines make no empty paragraphs', START, 'a\n\n\nb\n', '', [['p', null, 'Start a'], ['p', null, 'b'], ['p', null, 'end']]],
    ['a line break first starts the first line anew', START, '\nthree\nfour', '', [['p', null, 'Start '], ['p', null, 'three'], ['p', null, 'four'], ['p', null, 'end']]],
    ['one line goes in as words', START, 'one ', '', [['p', null, 'Start one end']]],
    ['a space typed last before the words stays an ordinary space', '<p>Start\u00a0</p>', 'one', '', [['p', null, 'Start one']]],
    ['and before paragraphs', '<p>Start\u00a0</p>', 'one\ntwo', '', [['p', null, 'Start one'], ['p', null, 'two']]],
    ['HTML keeps its paragraphs and formatting', START, 'A bold\nB', '<p>A <b>bold</b></p><p>B</p>', [['p', null, 'Start A <b>bold</b>'], ['p', null, 'B'], ['p', null, 'end']]],
    ['one paragraph of HTML goes in as words', START, 'bold', '<p><i>bold</i></p>', [['p', null, 'Start <i>bold</i>end']]],
    ['a list after text', START, 'x\ny', '<ul><li>x</li><li>y</li></ul>', [['p', null, 'Start '], ['ul', null, '<li>x</li><li>y</li>'], ['p', null, 'end']]],
  ])('%s', (_name, content, text, html, blocks) => {
    const r = rig({ content, words: 2 });
    r.session.open();
    const first = r.el.querySelector('p') as HTMLElement;
    if (content === SECTIONS) r.caretIn(first);
    else caretAt(first.firstChild as Node, 6);
    r.exec.mockClear();
    r.session.paste(text, html);
    expect(shape(r.el)).toEqual(blocks);
    // A section's hint shows only while it is empty.
    expect([...r.el.querySelectorAll('[data-empty]')].map((b) => b.textContent?.trim())).toEqual(content === SECTIONS ? [''] : []);
    expect(r.exec).not.toHaveBeenCalled();
    r.firePendingFlush();
    expect(r.updates).toHaveLength(1);
  });

  it('pastes nothing for an empty clipboard', () => {
    const r = rig({ content: '<p>a</p>' });
    r.session.open();
    r.exec.mockClear();
    r.session.paste('', '');
    r.firePendingFlush();
    expect(r.updates).toHaveLength(0);
  });

  it('removes the chosen words first, through the engine', () => {
    const r = rig({ content: '<p>a</p>', words: 1 });
    r.session.open();
    r.exec.mockClear();
    const range = document.createRange();
    range.selectNodeContents(r.el.querySelector('p') as Node);
    getSelection()?.removeAllRanges();
    getSelection()?.addRange(range);
    r.exec.mockImplementation((command) => {
      if (command === 'delete') getSelection()?.deleteFromDocument();
      return true;
    });
    r.session.paste('b');
    expect(r.exec.mock.calls).toEqual([['delete', undefined]]);
    expect(shape(r.el)).toEqual([['p', null, 'b']]);
  });

  it('takes a paste back in one undo, caret and all, and brings it again with redo', () => {
    const r = rig({ content: START, words: 2 });
    r.session.open();
    const first = r.el.querySelector('p') as HTMLElement;
    caretAt(first.firstChild as Node, 6);
    r.session.paste('one\ntwo');
    r.session.command('undo');
    expect(shape(r.el)).toEqual([['p', null, 'Start end']]);
    const caret = getSelection()?.getRangeAt(0);
    expect([caret?.startContainer.textContent, caret?.startOffset]).toEqual(['Start end', 6]);
    r.session.command('redo');
    expect(shape(r.el)).toEqual([['p', null, 'Start one'], ['p', null, 'two'], ['p', null, 'end']]);
    expect(getSelection()?.getRangeAt(0).startContainer.textContent).toBe('two');
    // Each is an edit: the text is written to the library.
    r.firePendingFlush();
    expect(r.stored().content).toBe('<p>Start one</p><p>two</p><p>end</p>');
  });

  it('makes a change by code one step of its own, even straight after typing', () => {
    const r = rig({ content: '<p>recieve</p>', words: 1 });
    r.session.open();
    const text = r.el.querySelector('p')?.firstChild as Text;
    for (const ch of ' it') {
      caretAt(text, text.length);
      r.session.beforeInput('insertText');
      text.appendData(ch);
      caretAt(text, text.length);
      r.session.input('insertText');
    }
    r.session.editAsOneStep(() => {
      text.data = text.data.replace('recieve', 'receive');
      return true;
    });
    expect(shape(r.el)).toEqual([['p', null, 'receive it']]);
    r.session.command('undo');
    expect(shape(r.el)).toEqual([['p', null, 'recieve it']]);
    r.session.command('undo');
    expect(shape(r.el)).toEqual([['p', null, 'recieve']]);
  });

  it('inserts an em space for Tab', () => {
    const r = rig({ content: '<p>a</p>', words: 1 });
    r.session.open();
    r.session.tab();
    expect(r.exec).toHaveBeenLastCalledWith('insertText', '\u2003');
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
