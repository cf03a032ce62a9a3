import { describe, expect, it, vi } from 'vitest';
import en from './catalogues/en';
import ru from './catalogues/ru';
import uz from './catalogues/uz';
import { dateIn, fmt, numberIn, pluralIn, relativeIn, weekdayShortIn } from './formatters';

const NOW = new Date(2025, 2, 5, 12, 0, 0).getTime();
const ago = (seconds: number) => NOW - seconds * 1000;

describe('plural', () => {
  it.each([
    ['en', 1, '1 word'],
    ['en', 2, '2 words'],
    ['ru', 1, '1 слово'],
    ['ru', 22, '22 слова'],
    ['ru', 25, '25 слов'],
    ['ru', 1.5, '1,5 слова'],
    ['uz', 1, '1 soʻz'],
    ['uz', 7, '7 soʻz'],
  ] as const)('%s %d', (lang, n, text) => {
    const m = { en, ru, uz }[lang];
    expect(pluralIn(lang, m.common.words, n)).toBe(text);
  });

  it('formats n for the language and lets a given n win', () => {
    expect(pluralIn('ru', ru.common.words, 1234)).toBe('1\u00a0234 слова');
    expect(pluralIn('en', en.common.words, 3, { n: 'three' })).toBe('three words');
  });

  it('falls back to other for a missing form', () => {
    expect(pluralIn('ru', ru.common.minutes, 21)).toBe('21 мин');
  });
});

describe('fmt', () => {
  it('fills known placeholders and leaves unknown ones visible', () => {
    expect(fmt('Hello {name}, {name}!', { name: 'Aziz' })).toBe('Hello Aziz, Aziz!');
    expect(fmt('Hello {name}', {})).toBe('Hello {name}');
    expect(fmt('{a}{b}', { a: 1 })).toBe('1{b}');
  });
});

describe('number', () => {
  it('groups with no-break spaces in Russian and commas in English', () => {
    expect(numberIn('ru', 1234567)).toBe('1\u00a0234\u00a0567');
    expect(numberIn('en', 1234567)).toBe('1,234,567');
    expect(numberIn('uz', 1234567)).not.toMatch(/[ \u202f]/);
  });
});

describe('date', () => {
  it('writes Uzbek dates with its own month names', () => {
    const time = new Date(2024, 11, 31, 18, 5);
    expect(dateIn('uz', time, true)).toBe('31-dekabr 2024, 18:05');
    expect(dateIn('uz', new Date(2025, 2, 5, 9, 7), true)).toBe('5-mart 2025, 09:07');
    expect(dateIn('uz', time)).toBe('31-dekabr 2024');
  });

  it('uses the locale in English and Russian', () => {
    const time = new Date(2024, 11, 31, 18, 5);
    expect(dateIn('en', time)).toBe('31 Dec 2024');
    expect(dateIn('en', time, true)).toContain('18:05');
    expect(dateIn('ru', time)).toMatch(/^31 дек\.? 2024/);
  });
});

describe('weekdayShort', () => {
  it.each([
    ['uz', 'Ya'],
    ['en', 'Sun'],
    ['ru', 'вс'],
  ] as const)('%s Sunday is %s', (lang, text) => {
    expect(weekdayShortIn(lang, new Date(2025, 2, 9, 12))).toBe(text);
  });

  it('gives the Uzbek weekdays in order', () => {
    const week = Array.from({ length: 7 }, (_, i) => weekdayShortIn('uz', new Date(2025, 2, 9 + i, 12)));
    expect(week).toEqual(['Ya', 'Du', 'Se', 'Ch', 'Pa', 'Ju', 'Sh']);
  });
});

describe('relative', () => {
  it.each([
    [59, 'en', 'just now'],
    [-3600, 'en', 'just now'],
    [60, 'en', '1 minute ago'],
    [60, 'uz', '1 daqiqa oldin'],
    [5 * 60, 'en', '5 minutes ago'],
    [23 * 3600 + 59 * 60, 'en', '23 hours ago'],
    [23 * 3600 + 59 * 60, 'uz', '23 soat oldin'],
    [86400, 'en', 'yesterday'],
    [86400, 'uz', 'kecha'],
    [86400, 'ru', 'вчера'],
    [3 * 86400, 'uz', '3 kun oldin'],
    [5 * 60, 'ru', '5 минут назад'],
  ] as const)('%d seconds ago in %s reads %s', (seconds, lang, text) => {
    expect(relativeIn(lang, ago(seconds), { en, ru, uz }[lang].common.justNow, NOW)).toBe(text);
  });

  it('shows the date from seven days on', () => {
    expect(relativeIn('uz', ago(7 * 86400), uz.common.justNow, NOW)).toBe(dateIn('uz', ago(7 * 86400)));
  });
});

describe('date formats', () => {
  it('makes one format per language and kind, however many dates are written', async () => {
    vi.resetModules();
    const Real = Intl.DateTimeFormat;
    let made = 0;
    const Counting = function (...args: ConstructorParameters<typeof Intl.DateTimeFormat>) {
      made++;
      return new Real(...args);
    } as unknown as typeof Intl.DateTimeFormat;
    vi.stubGlobal('Intl', { ...Intl, DateTimeFormat: Counting });
    try {
      const fresh = await import('./formatters');
      for (let day = 1; day <= 20; day++) {
        fresh.dateIn('en', new Date(2025, 0, day));
        fresh.dateIn('en', new Date(2025, 0, day), true);
        fresh.dateIn('ru', new Date(2025, 0, day));
      }
      expect(made).toBe(3);
    } finally {
      vi.unstubAllGlobals();
    }
  });
});
