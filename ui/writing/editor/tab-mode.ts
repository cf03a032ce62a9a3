import { createStore } from '../../store/store';

/** What Tab does in the manuscript: type an em space, or move the focus on as elsewhere. Kept for the run. */
export type TabMode = 'insert' | 'move';

export const tabModeStore = createStore<TabMode>('insert');

export function toggleTabMode(): TabMode {
  const next: TabMode = tabModeStore.get() === 'insert' ? 'move' : 'insert';
  tabModeStore.set(next);
  return next;
}
