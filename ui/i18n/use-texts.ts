import { useMemo } from 'preact/hooks';
import { useStore } from '../store/use-store';
import { localeStore } from './locale';
import { textsFor, type Texts } from './text';

/** Screens render only after the first catalogue has loaded, so a locale is always there. */
export function useTexts(): Texts {
  const locale = useStore(localeStore);
  if (!locale) throw new Error('no catalogue loaded');
  return useMemo(() => textsFor(locale), [locale]);
}
