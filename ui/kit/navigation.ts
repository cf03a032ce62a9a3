import { createStore } from '../store/store';

export type Screen = 'home' | 'drafts' | 'templates' | 'settings' | 'about' | 'editor' | 'report';

export interface NavState {
  screen: Screen;
  docId?: string;
  assessmentId?: string;
}

/** Not stored: every start opens on Home. */
export const navStore = createStore<NavState>({ screen: 'home' });

export function navigate(state: NavState): void {
  navStore.set(state);
}
