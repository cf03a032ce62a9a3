import { openOverlay, overlayStore } from './overlays';

/** Ctrl K and Ctrl N, with Ctrl or the command key, for as long as the interface runs. Returns the remover. */
export function installShortcuts(target: Window = window): () => void {
  const onKey = (event: KeyboardEvent) => {
    if (!(event.ctrlKey || event.metaKey) || event.altKey) return;
    const key = event.key.toLowerCase();
    if (key === 'k') {
      event.preventDefault();
      openOverlay({ commands: !overlayStore.get().commands });
    } else if (key === 'n' && !event.shiftKey) {
      event.preventDefault();
      openOverlay({ setup: {} });
    }
  };
  target.addEventListener('keydown', onKey);
  return () => target.removeEventListener('keydown', onKey);
}
