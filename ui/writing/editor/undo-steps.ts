/** A pause in typing this long ends an undo step. */
export const PAUSE_MS = 1000;

/**
 * What an edit is, for the undo history. Typing and deleting join the step before them; every other kind is a step
 * of its own.
 */
export type EditKind =
  | 'typing'
  | 'deleting'
  | 'drag'
  | 'paragraph'
  | 'paste'
  | 'cut'
  | 'format'
  | 'suggestion'
  | 'history'
  | 'other';

const KINDS: Record<string, EditKind> = {
  insertText: 'typing',
  insertCompositionText: 'typing',
  insertFromComposition: 'typing',
  deleteCompositionText: 'typing',
  insertParagraph: 'paragraph',
  insertLineBreak: 'paragraph',
  insertFromPaste: 'paste',
  insertFromPasteAsQuotation: 'paste',
  insertFromYank: 'paste',
  deleteByCut: 'cut',
  insertFromDrop: 'drag',
  deleteByDrag: 'drag',
  insertReplacementText: 'suggestion',
  historyUndo: 'history',
  historyRedo: 'history',
};

/** The kind of an edit by its input type (the engine's, or the one our own commands stand for). */
export function editKind(inputType: string): EditKind {
  const kind = KINDS[inputType];
  if (kind) return kind;
  if (inputType.startsWith('delete')) return 'deleting';
  if (inputType === 'format' || inputType.startsWith('format') || /^insert(Un)?OrderedList$/.test(inputType)) return 'format';
  return 'other';
}

// A drag that moves text is two edits, the words leaving and the words landing: one step.
const JOINS: ReadonlySet<EditKind> = new Set(['typing', 'deleting', 'drag']);

export interface LastEdit {
  kind: EditKind;
  /** When it came, in ms. */
  at: number;
}

/**
 * Whether an edit of `kind` at `at` begins a new undo step rather than joining the one open: `last` is the open
 * step's latest edit, null when no step is open (none yet, or the caret moved, or an undo came between).
 */
export function beginsStep(last: LastEdit | null, kind: EditKind, at: number): boolean {
  if (!last || !JOINS.has(kind)) return true;
  return last.kind !== kind || at - last.at >= PAUSE_MS;
}
