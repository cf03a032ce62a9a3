import { windowOps } from '../bridge';
import { flushEditor } from '../kit/editor-flush';
import { library } from '../library/library';
import { createStore } from '../store/store';

/** True while the window waits for the student to say what becomes of words it could not save. */
export const closePromptStore = createStore(false);

// Set once the student has chosen to close without saving: the next close goes through.
let letGo = false;

/**
 * The window's close handler: writes the open draft into the library and saves it. When the save fails and closing
 * would lose words, it answers false, which keeps the window open, and asks the student what to do.
 */
export async function beforeClose(): Promise<boolean> {
  if (letGo) return true;
  flushEditor();
  try {
    await library.saveNow();
    return true;
  } catch {
    if (library.isSaved()) return true;
    closePromptStore.set(true);
    return false;
  }
}

/** Closes the window, whatever is left unsaved. */
export function closeWithoutSaving(): void {
  letGo = true;
  closePromptStore.set(false);
  void windowOps.close();
}

/** Saves once more; closes when it works. Rejects with the failure otherwise. */
export async function saveAndClose(): Promise<void> {
  await library.saveNow();
  closePromptStore.set(false);
  void windowOps.close();
}
