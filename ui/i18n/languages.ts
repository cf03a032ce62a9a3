import type { Lang } from '../prefs/record';

export const LANGS: readonly Lang[] = ['uz', 'ru', 'en'];

export const LOCALE_TAGS: Record<Lang, string> = {
  uz: 'uz-Latn-UZ',
  ru: 'ru-RU',
  en: 'en-GB',
};
