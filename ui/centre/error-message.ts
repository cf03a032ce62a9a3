import { pluralIn } from '../i18n/formatters';
import { currentLang } from '../i18n/locale';
import type { Messages } from '../i18n/messages';
import type { Lang } from '../i18n/languages';
import type { CentreError } from './protocol';

/** Codes with a message of their own; anything else reads as `unknown`. */
export const ERROR_CODES = [
  'assessment_limit_reached',
  'ai_budget_exhausted',
  'text_too_short',
  'text_too_long',
  'refused',
  'ai_unavailable',
  'client_ref_conflict',
  'validation_error',
  'feature_disabled',
  'invalid_output',
  'not_found',
  'assessment_failed',
  'rate_limited',
  'network',
  'timeout',
  'server_error',
  'not_a_centre',
  'insecure_url',
  'bad_url',
  'access_refused',
  // Not from a centre: the result arrived but the library could not have been saved with it.
  'library_full',
  // Not from a centre: the student stopped the tries while the centre could not be reached.
  'stopped',
  'unknown',
] as const;

export type ErrorCode = (typeof ERROR_CODES)[number];

const present = (value: unknown): boolean => value !== undefined && value !== null && value !== '';
const two = (n: number): string => String(n).padStart(2, '0');

function resetsAt(value: unknown): string | null {
  if (typeof value !== 'string' && typeof value !== 'number') return null;
  const time = new Date(value);
  return Number.isNaN(time.getTime()) ? null : `${two(time.getHours())}:${two(time.getMinutes())}`;
}

/**
 * The student's text for a failure: a code string or a `CentreError`, with the detailed forms where the centre gave
 * figures. `lang` is the language of `m`, whose plural rules pick the form that agrees with a figure.
 */
export function errorMessage(error: CentreError | string | null | undefined, m: Messages, lang: Lang = currentLang()): string {
  const code = typeof error === 'string' ? error : error?.code || 'unknown';
  const details = typeof error === 'object' && error ? error.details : undefined;
  if (code === 'text_too_short' && present(details?.word_count) && present(details?.minimum_words)) {
    return pluralIn(lang, m.errors.text_too_short_counts, Number(details?.word_count), {
      word_count: String(details?.word_count),
      minimum_words: String(details?.minimum_words),
    });
  }
  if (code === 'assessment_limit_reached' && present(details?.limit)) {
    const resets = resetsAt(details?.resets_at);
    if (resets) {
      return pluralIn(lang, m.errors.assessment_limit_reached_at, Number(details?.limit), { limit: String(details?.limit), resets });
    }
  }
  const known = (ERROR_CODES as readonly string[]).includes(code) ? (code as ErrorCode) : 'unknown';
  return m.errors[known];
}
