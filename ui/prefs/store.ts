import { createStore } from '../store/store';
import { applyPrefsTo, effectiveThemeOf } from './apply';
import { PREFS_KEY, readPrefsFrom, type Prefs, type Theme } from './record';

function storage(): Storage | null {
  try {
    return window.localStorage;
  } catch {
    return null;
  }
}

const darkQuery = typeof matchMedia === 'function' ? matchMedia('(prefers-color-scheme: dark)') : null;

/** Whether the system asks for a dark colour scheme; the theme button follows it under "system". */
export const systemDarkStore = createStore<boolean>(darkQuery?.matches ?? false);
const systemDark = (): boolean => systemDarkStore.get();

export function readPrefs(): Prefs {
  return readPrefsFrom(storage());
}

export const prefsStore = createStore<Prefs>(readPrefs());

export function applyPrefs(): void {
  applyPrefsTo(document.documentElement, prefsStore.get(), systemDark());
}

// Reading alone writes nothing: the record is stored from the first change on.
prefsStore.subscribe((prefs) => {
  try {
    storage()?.setItem(PREFS_KEY, JSON.stringify(prefs));
  } catch {
    // A full or refused storage keeps the values in memory for this run.
  }
  applyPrefs();
});

darkQuery?.addEventListener('change', (event) => {
  systemDarkStore.set(event.matches);
  if (prefsStore.get().theme === 'system') applyPrefs();
});

export function setPrefs(patch: Partial<Prefs>): void {
  prefsStore.set((old) => ({ ...old, ...patch }));
}

export function effectiveTheme(): Theme {
  return effectiveThemeOf(prefsStore.get(), systemDark());
}

export function toggleTheme(): void {
  setPrefs({ theme: effectiveTheme() === 'dark' ? 'light' : 'dark' });
}
