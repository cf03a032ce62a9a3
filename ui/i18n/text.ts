import type { Lang } from './languages';
import { dateIn, fmt, numberIn, pluralIn, relativeIn, weekdayShortIn, type Values } from './formatters';
import type { Locale } from './locale';
import type { Messages } from './messages';
import type { Plural } from './plural';

export interface Texts {
  lang: Lang;
  m: Messages;
  fmt: (text: string, values?: Values) => string;
  plural: (entry: Plural, n: number, values?: Values) => string;
  number: (n: number) => string;
  date: (time: number | Date, withTime?: boolean) => string;
  relative: (time: number) => string;
  weekdayShort: (date: number | Date) => string;
}

/** The text functions bound to one language and its catalogue. */
export function textsFor({ lang, m }: Locale): Texts {
  return {
    lang,
    m,
    fmt,
    plural: (entry, n, values) => pluralIn(lang, entry, n, values),
    number: (n) => numberIn(lang, n),
    date: (time, withTime) => dateIn(lang, time, withTime),
    relative: (time) => relativeIn(lang, time, m.common.justNow),
    weekdayShort: (date) => weekdayShortIn(lang, date),
  };
}
