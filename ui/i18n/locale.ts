import { createStore } from '../store/store';
import type { Lang } from './languages';
import type { Messages } from './messages';

export interface Locale {
  lang: Lang;
  m: Messages;
}

/** Empty until the first catalogue has arrived; nothing is rendered before that. */
export const localeStore = createStore<Locale | null>(null);

const loaders: Record<Lang, () => Promise<{ default: Messages }>> = {
  uz: () => import('./catalogues/uz'),
  ru: () => import('./catalogues/ru'),
  en: () => import('./catalogues/en'),
};

// The module system caches each catalogue; this only spares the repeated await.
const loaded = new Map<Lang, Messages>();

export async function loadLanguage(lang: Lang): Promise<void> {
  let m = loaded.get(lang);
  if (!m) {
    m = (await loaders[lang]()).default;
    loaded.set(lang, m);
  }
  localeStore.set({ lang, m });
  document.documentElement.setAttribute('lang', lang);
}

/** For actions that run outside screens. */
export function currentLang(): Lang {
  return localeStore.get()?.lang ?? 'uz';
}

export function currentMessages(): Messages | null {
  return localeStore.get()?.m ?? null;
}
