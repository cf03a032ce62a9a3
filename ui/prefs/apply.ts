import type { Prefs, Theme } from './record';

export function effectiveThemeOf(prefs: Prefs, systemDark: boolean): Theme {
  if (prefs.theme === 'light' || prefs.theme === 'dark') return prefs.theme;
  return systemDark ? 'dark' : 'light';
}

/** Mirrors the record onto the root element, where the style sheet reads it. */
export function applyPrefsTo(root: HTMLElement, prefs: Prefs, systemDark: boolean): void {
  const theme = effectiveThemeOf(prefs, systemDark);
  if (root.getAttribute('data-theme') !== theme) root.setAttribute('data-theme', theme);
  root.setAttribute('data-motion', prefs.reducedMotion === true ? 'reduced' : '');
  root.setAttribute('data-font', prefs.font);
  root.style.setProperty('--manuscript-size', `${prefs.fontSize}px`);
}
