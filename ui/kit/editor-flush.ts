// The one way to have the open editor write the text it still holds into the library: saves, exports, the assess
// dialog and closing the window ask for it, the editor hears it. A window event, so that the asker need not know
// whether an editor is open; dispatched synchronously, so the text is in the library when the call returns.
const FLUSH_EVENT = 'writer:flush';

/** Has the open editor, if any, write its pending text into the library now. */
export function flushEditor(): void {
  window.dispatchEvent(new Event(FLUSH_EVENT));
}

/** For the editor: `write` runs whenever the pending text is asked for. Answers the call that stops it. */
export function onEditorFlush(write: () => void): () => void {
  window.addEventListener(FLUSH_EVENT, write);
  return () => window.removeEventListener(FLUSH_EVENT, write);
}
