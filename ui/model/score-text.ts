import type { Messages } from '../i18n/messages';
import type { AssessmentResult, BandUp, Criterion, Overall } from './result';

export const DASH = '—';

/** One decimal always: 6 gives 6.0. */
export function bandText(n: number): string {
  return Number.isFinite(n) ? n.toFixed(1) : DASH;
}

export interface ScoreText {
  text: string;
  value: number | null;
  level: string | null;
}

const present = (value: unknown): boolean => value !== undefined && value !== null;

/** How an overall result reads everywhere: a level, a band with one decimal, or a 0–100 score. */
export function scoreText(overall: Partial<Overall> | number | null | undefined): ScoreText {
  if (overall === null || overall === undefined) return { text: DASH, value: null, level: null };
  if (typeof overall === 'number') return { text: bandText(overall), value: overall, level: null };
  if (overall.level) {
    const score = present(overall.score) ? Number(overall.score) : 0;
    return { text: overall.level, value: Number.isFinite(score) ? score : 0, level: overall.level };
  }
  const raw = present(overall.band) ? overall.band : overall.score;
  if (!present(raw)) return { text: DASH, value: null, level: null };
  const value = Number(raw);
  if (!Number.isFinite(value)) return { text: DASH, value: null, level: null };
  const text = overall.scale === 'ielts_band' || value <= 9 ? bandText(value) : String(Math.round(value));
  return { text, value, level: null };
}

/** When an assessment was made, or null when its time cannot be read (then no date is shown). */
export function assessedTime(createdAt: unknown): number | null {
  if (typeof createdAt !== 'string') return null;
  const time = Date.parse(createdAt);
  // Beyond ±8.64e15 ms a Date is invalid and every formatter throws.
  return Number.isFinite(time) && Math.abs(time) <= 8.64e15 ? time : null;
}

/** A 0–100 score rounded for "{score} / 100"; a dash when the centre sent no usable number. */
export function roundedScore(score: number): string {
  return Number.isFinite(score) ? String(Math.round(score)) : DASH;
}

/** A quick check's score is an estimate and says so. */
export function resultScoreText(result: Pick<AssessmentResult, 'mode' | 'overall'> | null | undefined): string {
  const score = scoreText(result?.overall);
  return result?.mode === 'quick' && score.value !== null ? `≈${score.text}` : score.text;
}

/** The band scale: `scale` says so, or there is a band and no level. */
export function isBandScale(overall: Overall): boolean {
  return overall.scale === 'ielts_band' || (overall.band !== null && !overall.level);
}

function bandDescriptor(m: Messages, n: number): string {
  const key = String(Math.trunc(Number.isFinite(n) ? n : 0));
  return (m.bands as Record<string, string>)[key] ?? '';
}

/** The headline of a result: its own label, else the level's or band's descriptor. */
export function overallLabel(overall: Overall, m: Messages): string {
  if (overall.label) return overall.label;
  if (overall.level) return (m.levels as Record<string, string>)[overall.level] ?? '';
  if (isBandScale(overall)) return bandDescriptor(m, overall.band ?? overall.score ?? 0);
  return '';
}

/** The Feedback tab's line under the score: the label, else the band's descriptor, else nothing. */
export function feedbackLabel(overall: Overall, m: Messages): string {
  if (overall.label) return overall.label;
  return overall.band !== null ? bandDescriptor(m, overall.band) : '';
}

/** writer-large-2-1 reads Writer Large 2.1. */
export function modelLabel(id: string): string {
  const parts = id.split(/[-_\s]+/).filter(Boolean);
  const words = parts.filter((part) => !/^\d+$/.test(part)).map((part) => part.charAt(0).toUpperCase() + part.slice(1));
  const digits = parts.filter((part) => /^\d+$/.test(part));
  if (digits.length) words.push(digits.join('.'));
  return words.join(' ');
}

export function criterionName(criterion: Pick<Criterion, 'key' | 'name'>, m: Messages): string {
  const own = Object.prototype.hasOwnProperty.call(m.criteria, criterion.key)
    ? (m.criteria as Record<string, string>)[criterion.key]
    : undefined;
  return own ?? criterion.name;
}

export function criterionScoreText(criterion: Pick<Criterion, 'score' | 'max'>): string {
  if (!Number.isFinite(criterion.score)) return DASH;
  return criterion.max === 9 ? bandText(criterion.score) : String(criterion.score);
}

/** The filled share of a criterion's bar, 0 … 1. */
export function criterionFill(criterion: Pick<Criterion, 'score' | 'max'>): number {
  const fill = criterion.score / (criterion.max || 9);
  return Number.isFinite(fill) ? Math.min(1, Math.max(0, fill)) : 0;
}


/** The band-up target as text: a number as a band, text as it was sent, anything else a dash. */
export function bandUpTarget(bandUp: BandUp | null): string {
  const target = bandUp?.target;
  if (typeof target === 'number') return bandText(target);
  return typeof target === 'string' && target.trim() !== '' ? target : DASH;
}

export function bandUpFocus(bandUp: BandUp | null): string {
  return typeof bandUp?.focus === 'string' ? bandUp.focus : '';
}
