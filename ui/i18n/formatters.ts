import type { Lang } from './languages';
import { LOCALE_TAGS } from './languages';
import type { Plural } from './plural';

export type Values = Record<string, string | number>;

/** Fills `{name}` placeholders; one without a value stays visible. */
export function fmt(text: string, values: Values = {}): string {
  return text.replace(/\{(\w+)\}/g, (whole, name: string) =>
    Object.prototype.hasOwnProperty.call(values, name) ? String(values[name]) : whole,
  );
}

/** One object per language, made the first time that language asks for it. */
function perLanguage<T>(make: (tag: string) => T): (lang: Lang) => T {
  const made = new Map<Lang, T>();
  return (lang) => {
    let value = made.get(lang);
    if (value === undefined) {
      value = make(LOCALE_TAGS[lang]);
      made.set(lang, value);
    }
    return value;
  };
}

const rulesFor = perLanguage((tag) => new Intl.PluralRules(tag));

/** Compares texts in the order of the language: in Uzbek oʻ, gʻ, sh and ch come after z. */
export const collatorIn = perLanguage((tag) => new Intl.Collator(tag));

export function pluralIn(lang: Lang, entry: Plural, n: number, values: Values = {}): string {
  const form = entry[rulesFor(lang).select(n)] ?? entry.other;
  return fmt(form, { n: numberIn(lang, n), ...values });
}

const numberFormats = new Map<Lang, Intl.NumberFormat>();

/** Every kind of space becomes a no-break space, so a grouped number never wraps. */
export function numberIn(lang: Lang, n: number): string {
  let format = numberFormats.get(lang);
  if (!format) {
    format = new Intl.NumberFormat(LOCALE_TAGS[lang]);
    numberFormats.set(lang, format);
  }
  return format.format(n).replace(/[ \u00a0\u202f]/g, '\u00a0');
}

const UZ_MONTHS = ['yanvar', 'fevral', 'mart', 'aprel', 'may', 'iyun', 'iyul', 'avgust', 'sentabr', 'oktabr', 'noyabr', 'dekabr'];
const UZ_WEEKDAYS = ['Ya', 'Du', 'Se', 'Ch', 'Pa', 'Ju', 'Sh'];

const two = (n: number) => String(n).padStart(2, '0');

// Making a format costs far more than using one, and a screen may show dozens of dates.
const dateFormatIn = perLanguage((tag) => new Intl.DateTimeFormat(tag, { day: 'numeric', month: 'short', year: 'numeric' }));
const dateTimeFormatIn = perLanguage(
  (tag) =>
    new Intl.DateTimeFormat(tag, { day: 'numeric', month: 'short', year: 'numeric', hour: '2-digit', minute: '2-digit', hour12: false }),
);

export function dateIn(lang: Lang, time: number | Date, withTime = false): string {
  const d = new Date(time);
  if (lang === 'uz') {
    const day = `${d.getDate()}-${UZ_MONTHS[d.getMonth()]} ${d.getFullYear()}`;
    return withTime ? `${day}, ${two(d.getHours())}:${two(d.getMinutes())}` : day;
  }
  return (withTime ? dateTimeFormatIn : dateFormatIn)(lang).format(d);
}

export function weekdayShortIn(lang: Lang, date: number | Date): string {
  const d = new Date(date);
  if (lang === 'uz') return UZ_WEEKDAYS[d.getDay()] ?? '';
  return new Intl.DateTimeFormat(LOCALE_TAGS[lang], { weekday: 'short' }).format(d).replace('.', '');
}

const MINUTE = 60_000;
const HOUR = 60 * MINUTE;
const DAY = 24 * HOUR;

/** How long ago, for "Edited {when}"; `justNow` is the catalogue's "just now". */
export function relativeIn(lang: Lang, time: number, justNow: string, now: number = Date.now()): string {
  const d = now - time;
  if (d < MINUTE) return justNow;
  const minutes = Math.floor(d / MINUTE);
  const hours = Math.floor(d / HOUR);
  const days = Math.floor(d / DAY);
  const [value, unit]: [number, Intl.RelativeTimeFormatUnit] | [number, null] =
    minutes < 60 ? [minutes, 'minute'] : hours < 24 ? [hours, 'hour'] : days < 7 ? [days, 'day'] : [0, null];
  if (unit === null) return dateIn(lang, time);
  if (lang === 'uz') {
    if (unit === 'day' && value === 1) return 'kecha';
    return `${value} ${unit === 'minute' ? 'daqiqa' : unit === 'hour' ? 'soat' : 'kun'} oldin`;
  }
  return new Intl.RelativeTimeFormat(LOCALE_TAGS[lang], { numeric: 'auto' }).format(-value, unit);
}
