import { describe, expect, it } from 'vitest';
import en from '../i18n/catalogues/en';
import ru from '../i18n/catalogues/ru';
import uz from '../i18n/catalogues/uz';
import { ERROR_CODES, errorMessage } from './error-message';

const err = (code: string, details?: Record<string, unknown>) => ({ code, message: 'raw centre text', status: 400, details });

describe('errorMessage', () => {
  it('names the counts of a text that is too short when the centre gave both', () => {
    expect(errorMessage(err('text_too_short', { word_count: 12, minimum_words: 50 }), en)).toBe(
      'The text has 12 words; your centre needs at least 50.',
    );
    expect(errorMessage(err('text_too_short', { word_count: 12 }), en)).toBe(en.errors.text_too_short);
  });

  it('names the reset time of a reached limit in local time when it parses', () => {
    const resets = new Date(2025, 2, 5, 7, 5).toISOString();
    expect(errorMessage(err('assessment_limit_reached', { limit: 3, resets_at: resets }), en)).toBe(
      'You have used all 3 of today’s assessments of this kind. New ones from 07:05.',
    );
    expect(errorMessage(err('assessment_limit_reached', { limit: 3, resets_at: 'tomorrow' }), en)).toBe(
      'You have used today’s assessments. New ones are available tomorrow.',
    );
  });

  it.each([
    [1, 'В тексте 1 слово, а вашему центру нужно не меньше 50.'],
    [2, 'В тексте 2 слова, а вашему центру нужно не меньше 50.'],
    [11, 'В тексте 11 слов, а вашему центру нужно не меньше 50.'],
    [21, 'В тексте 21 слово, а вашему центру нужно не меньше 50.'],
  ])('agrees the noun with a word count of %i in Russian', (count, text) => {
    expect(errorMessage(err('text_too_short', { word_count: count, minimum_words: 50 }), ru, 'ru')).toBe(text);
  });

  it.each([
    [1, 'Сегодня вы использовали 1 оценку этого вида — это весь дневной лимит. Новые — с 07:05.'],
    [3, 'Сегодня вы использовали все 3 оценки этого вида — это весь дневной лимит. Новые — с 07:05.'],
    [5, 'Сегодня вы использовали все 5 оценок этого вида — это весь дневной лимит. Новые — с 07:05.'],
  ])('agrees the noun with a limit of %i in Russian', (limit, text) => {
    const resets = new Date(2025, 2, 5, 7, 5).toISOString();
    expect(errorMessage(err('assessment_limit_reached', { limit, resets_at: resets }), ru, 'ru')).toBe(text);
  });

  it.each([
    ['timeout', en.errors.timeout],
    [err('not_a_centre'), en.errors.not_a_centre],
    [err('brand_new_code'), en.errors.unknown],
    [err('text_too_short_counts'), en.errors.unknown],
    [err('constructor'), en.errors.unknown],
    [null, en.errors.unknown],
  ])('reads %j', (error, text) => {
    expect(errorMessage(error, en)).toBe(text);
  });

  it('has a text for every code in every language, and never shows the centre’s own message', () => {
    for (const m of [en, ru, uz]) {
      for (const code of ERROR_CODES) {
        const text = errorMessage(err(code), m);
        expect(text, code).toBeTruthy();
        expect(text).not.toContain('raw centre text');
      }
    }
  });
});
