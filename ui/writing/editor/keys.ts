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
