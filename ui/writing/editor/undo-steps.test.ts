import { describe, expect, it } from 'vitest';
import { beginsStep, editKind, PAUSE_MS, type LastEdit } from './undo-steps';

const typed = (at: number): LastEdit => ({ kind: 'typing', at });

describe('where an undo step begins', () => {
  it.each([
    ['the first edit', null, 'insertText', 0, true],
    ['a key soon after the last', typed(0), 'insertText', 400, false],
    ['a key just before the pause ends', typed(0), 'insertText', PAUSE_MS - 1, false],
    ['a key after a pause', typed(0), 'insertText', PAUSE_MS, true],
    ['composed text joins typing', typed(0), 'insertCompositionText', 100, false],
    ['deleting after typing', typed(0), 'deleteContentBackward', 100, true],
    ['deleting after deleting', { kind: 'deleting', at: 0 }, 'deleteWordBackward', 100, false],
    ['typing after deleting', { kind: 'deleting', at: 0 }, 'insertText', 100, true],
    ['Enter', typed(0), 'insertParagraph', 100, true],
    ['a key right after Enter', { kind: 'paragraph', at: 0 }, 'insertText', 100, true],
    ['a second Enter', { kind: 'paragraph', at: 0 }, 'insertParagraph', 100, true],
    ['a line break', typed(0), 'insertLineBreak', 100, true],
    ['a paste', typed(0), 'insertFromPaste', 100, true],
    ['a key right after a paste', { kind: 'paste', at: 0 }, 'insertText', 100, true],
    ['a formatting command', typed(0), 'format', 100, true],
    ['the engine\'s bold', typed(0), 'formatBold', 100, true],
    ['a list', typed(0), 'insertUnorderedList', 100, true],
    ['an applied suggestion', typed(0), 'insertReplacementText', 100, true],
    ['a cut', typed(0), 'deleteByCut', 100, true],
    ['the words landing of a drag', { kind: 'drag', at: 0 }, 'insertFromDrop', 50, false],
    ['an edit of no known kind', typed(0), 'insertHorizontalRule', 100, true],
  ] as const)('%s: %s', (_name, last, type, at, begins) => {
    expect(beginsStep(last, editKind(type), at)).toBe(begins);
  });
});
