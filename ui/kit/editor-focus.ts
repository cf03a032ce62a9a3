// The one way to turn the open editor's focus mode on or off from outside it (the palette): a window event, so the
// asker need not know whether an editor is open.
const FOCUS_EVENT = 'writer:toggle-focus';

/** Has the open editor, if any, turn its focus mode on or off. */
export function toggleEditorFocus(): void {
  window.dispatchEvent(new Event(FOCUS_EVENT));
}

/** For the editor: `toggle` runs whenever focus mode is asked to change. Answers the call that stops it. */
export function onEditorFocusToggle(toggle: () => void): () => void {
  window.addEventListener(FOCUS_EVENT, toggle);
  return () => window.removeEventListener(FOCUS_EVENT, toggle);
}
