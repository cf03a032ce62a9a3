import { library } from '../../library/library';
import { prefsStore, setPrefs } from '../../prefs/store';
import type { CheckMark } from './block-checks';
import type { CheckEngine } from './engine';
import { checkSettings, myWords } from './settings';

/**
 * Replaces a mark's words through the editing command; the editor makes it one undo step. False when the words are
 * no longer in the text.
 */
export function applySuggestion(root: HTMLElement, mark: CheckMark, replacement: string): boolean {
  const range = mark.range;
  if (range.collapsed || !root.contains(range.commonAncestorContainer)) return false;
  root.focus({ preventScroll: true });
  const selection = window.getSelection();
  if (!selection) return false;
  selection.removeAllRanges();
  selection.addRange(range.cloneRange());
  let done = false;
  try {
    done = replacement === '' ? document.execCommand('delete') : document.execCommand('insertText', false, replacement);
  } catch {
    done = false;
  }
  return done;
}

/** Remembers with the draft that this place is fine as written. */
export async function ignoreMark(engine: CheckEngine, docId: string, mark: CheckMark): Promise<boolean> {
  const doc = library.libraryStore.get().documents.find((d) => d.id === docId);
  if (!doc) return false;
  const ignored = await engine.ignore(checkSettings(prefsStore.get(), doc), mark.text, mark.index);
  if (ignored === null) return false;
  library.updateDocument(docId, { ignoredChecks: ignored });
  return true;
}

/** Adds a word to the student's own list, kept with the preferences of this computer's user. */
export function addToMyWords(word: string): void {
  const words = myWords(prefsStore.get());
  if (word.trim() === '' || words.includes(word)) return;
  setPrefs({ myWords: [...words, word] });
}
