import { newSessionFromKeyboard, openOverlay, overlayStore } from '../kit/overlays';
import { shortcutKey } from '../kit/shortcut-key';

const TYPED_INPUTS = new Set(['text', 'search', 'url', 'email', 'tel', 'password', 'number']);

/** A text box (not the manuscript, which keeps its own history) whose undo keys the engine may leave unbound. */
function isTextField(target: EventTarget | null): boolean {
  if (target instanceof HTMLTextAreaElement) return true;
  return target instanceof HTMLInputElement && TYPED_INPUTS.has(target.type);
}

/**
 * Ctrl K and Ctrl N, with Ctrl or the command key, for as long as the interface runs; and undo and redo in text
 * boxes, which WebKitGTK 2.50 on GTK 3 binds to no key. The undo and redo part can go once the WebKitGTK the host
 * links binds them itself (the desktop test on the notes shows it). Returns the remover.
 */
export function installShortcuts(target: Window = window): () => void {
  const onKey = (event: KeyboardEvent) => {
    if (!(event.ctrlKey || event.metaKey) || event.altKey) return;
    const key = shortcutKey(event);
    if ((key === 'z' || (key === 'y' && !event.shiftKey)) && isTextField(event.target)) {
      event.preventDefault();
      document.execCommand(key === 'y' || event.shiftKey ? 'redo' : 'undo');
    } else if (key === 'k') {
      event.preventDefault();
      openOverlay({ commands: !overlayStore.get().commands });
    } else if (key === 'n' && !event.shiftKey) {
      event.preventDefault();
      newSessionFromKeyboard();
    }
  };
  target.addEventListener('keydown', onKey);
  return () => target.removeEventListener('keydown', onKey);
}
