import { createStore } from '../../store/store';

/** Focus mode of the open editor: the screen's, so it ends as the editor is left; the palette switches it too. */
export const focusModeStore = createStore(false);

export const toggleFocusMode = (): void => focusModeStore.set((on) => !on);
