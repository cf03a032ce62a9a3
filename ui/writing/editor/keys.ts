export type EditorKeyAction = 'assess' | 'save-as' | 'save' | 'focus' | 'leave-focus';

export interface KeyContext {
  focusMode: boolean;
  /** The assess dialog or the command palette is open: Escape belongs to it. */
  dialogOpen: boolean;
}

type KeyLike = Pick<KeyboardEvent, 'key' | 'ctrlKey' | 'metaKey' | 'shiftKey' | 'altKey'>;

/** The editor's own keys, checked in this order; Ctrl K and Ctrl N belong to the shell. */
export function editorKeyAction(event: KeyLike, { focusMode, dialogOpen }: KeyContext): EditorKeyAction | null {
  const command = event.ctrlKey || event.metaKey;
  const key = event.key.toLowerCase();
  if (command && !event.altKey) {
    if (key === 'enter') return 'assess';
    if (key === 's') return event.shiftKey ? 'save-as' : 'save';
    if (key === 'f' && event.shiftKey) return 'focus';
  }
  if (key === 'escape' && focusMode && !dialogOpen && !command) return 'leave-focus';
  return null;
}

export interface ManuscriptKeyCommand {
  command: 'underline' | 'undo' | 'redo';
  type: 'format' | 'historyUndo' | 'historyRedo';
}

/**
 * Editing keys the manuscript runs itself, through the same commands as the toolbar: WebKitGTK on GTK 3 binds
 * nothing to Ctrl U, Ctrl Z or Ctrl Shift Z (Ctrl B and Ctrl I it does bind, so those stay the engine's).
 */
export function manuscriptKeyCommand(event: KeyLike): ManuscriptKeyCommand | null {
  if (!(event.ctrlKey || event.metaKey) || event.altKey) return null;
  const key = event.key.toLowerCase();
  if (key === 'z') return event.shiftKey ? { command: 'redo', type: 'historyRedo' } : { command: 'undo', type: 'historyUndo' };
  if (key === 'u' && !event.shiftKey) return { command: 'underline', type: 'format' };
  return null;
}
