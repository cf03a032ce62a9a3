import { loadLanguage } from '../i18n/locale';
import type { Lang } from '../i18n/languages';
import { setPrefs } from './store';

export function setLanguage(lang: Lang): Promise<void> {
  setPrefs({ lang });
  return loadLanguage(lang);
}
