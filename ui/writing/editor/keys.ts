import { type KeyIdentity, shortcutKey } from '../../kit/shortcut-key';

export type EditorKeyAction =
  | 'assess'
  | 'save-as'
  | 'save'
  | 'focus'
  | 'leave-focus'
  | 'next-region'
  | 'previous-region'
  | 'tab-mode'
  | 'find'
  | 'replace';

export interface KeyContext {
  focusMode: boolean;
  /** A modal dialog is open over the editor: the keys belong to it, not to the text beneath it. */
  dialogOpen: boolean;
}

type KeyLike = KeyIdentity & Pick<KeyboardEvent, 'ctrlKey' | 'metaKey' | 'shiftKey' | 'altKey'>;

/** The editor's own keys, checked in this order; Ctrl K and Ctrl N belong to the app. */
export function editorKeyAction(event: KeyLike, { focusMode, dialogOpen }: KeyContext): EditorKeyAction | null {
  if (dialogOpen) return null;
  const command = event.ctrlKey || event.metaKey;
  const key = shortcutKey(event);
  if (command && !event.altKey) {
    if (key === 'enter') return 'assess';
    if (key === 's') return event.shiftKey ? 'save-as' : 'save';
    if (key === 'f') return event.shiftKey ? 'focus' : 'find';
    if (key === 'h' && !event.shiftKey) return 'replace';
    if (key === 'm' && !event.shiftKey) return 'tab-mode';
  }
  // The standard way between a window's areas, for when Tab types in the manuscript.
  if (key === 'f6' && !command && !event.altKey) return event.shiftKey ? 'previous-region' : 'next-region';
  if (key === 'escape' && focusMode && !command) return 'leave-focus';
  return null;
}

export interface ManuscriptKeyCommand {
  command: 'bold' | 'italic' | 'underline' | 'undo' | 'redo';
  type: 'format' | 'historyUndo' | 'historyRedo';
}

const FORMAT_KEYS: Record<string, ManuscriptKeyCommand['command']> = { b: 'bold', i: 'italic', u: 'underline' };

/**
 * Editing keys the manuscript runs itself, through the same commands as the toolbar: undo and redo are the
 * manuscript's own history; WebKitGTK on GTK 3 binds nothing to Ctrl U, and binds Ctrl B and Ctrl I only to the
 * Latin letters, so under a Cyrillic layout they would do nothing (WebKitGTK 2.50, GTK 3 port). The caller prevents
 * the engine's default, so each runs once.
 */
export function manuscriptKeyCommand(event: KeyLike): ManuscriptKeyCommand | null {
  if (!(event.ctrlKey || event.metaKey) || event.altKey) return null;
  const key = shortcutKey(event);
  if (key === 'z') return event.shiftKey ? { command: 'redo', type: 'historyRedo' } : { command: 'undo', type: 'historyUndo' };
  // Ctrl Y redoes as well, as students who come from Windows expect.
  if (key === 'y' && !event.shiftKey) return { command: 'redo', type: 'historyRedo' };
  const format = FORMAT_KEYS[key];
  if (format && !event.shiftKey) return { command: format, type: 'format' };
  return null;
}
