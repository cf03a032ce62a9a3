import { loadLanguage } from '../i18n/locale';
import type { Lang } from './record';
import { setPrefs } from './store';

export function setLanguage(lang: Lang): Promise<void> {
  setPrefs({ lang });
  return loadLanguage(lang);
}
