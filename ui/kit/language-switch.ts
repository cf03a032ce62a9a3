import type { Lang } from '../i18n/languages';
import { setLanguage } from '../prefs/language';
import { tabbables } from './focus';

/**
 * Changes the interface language. The frame is drawn anew for the new language (`App` keys it by the language):
 * WebKitGTK 2.50 reports no change of an element's name, so a screen reader kept reading the old names until
 * the elements were replaced. The control that had the focus is replaced too; the focus goes to the one in its
 * place, so the keyboard stays where it was.
 */
export async function switchLanguage(lang: Lang): Promise<void> {
  const before = tabbables(document.body);
  const at = document.activeElement instanceof HTMLElement ? before.indexOf(document.activeElement) : -1;
  await setLanguage(lang);
  if (at < 0) return;
  // The new frame is committed in a later turn.
  setTimeout(() => {
    if (document.activeElement && document.activeElement !== document.body) return;
    tabbables(document.body)[at]?.focus({ preventScroll: true });
  }, 0);
}
