import type { Lang } from '../i18n/languages';

export type ThemeChoice = 'system' | 'light' | 'dark';
export type Theme = 'light' | 'dark';
export type PageFont = 'serif' | 'book' | 'sans';

export interface Prefs {
  lang: Lang;
  theme: ThemeChoice;
  font: PageFont;
  fontSize: number;
  spellcheck: boolean;
  reducedMotion: boolean;
  feedbackLanguage: 'auto' | Lang;
  defaultMode: 'full' | 'quick';
  leftRail: boolean;
  rightRail: boolean;
  /** Grammar and spelling marked while writing, offline. */
  instantChecks: boolean;
  /** The English the checks and the spell checker expect. */
  checkDialect: 'british' | 'american';
  /** Words the student added: never marked as misspelt. */
  myWords: string[];
  /** Keys written by other versions are kept and written back. */
  [other: string]: unknown;
}

export const PREFS_KEY = 'writer.prefs.v2';
export const FONT_SIZE_MIN = 15;
export const FONT_SIZE_MAX = 24;

export const DEFAULT_PREFS: Prefs = {
  lang: 'uz',
  theme: 'system',
  font: 'serif',
  fontSize: 19,
  spellcheck: true,
  reducedMotion: false,
  feedbackLanguage: 'auto',
  defaultMode: 'full',
  leftRail: true,
  rightRail: true,
  instantChecks: true,
  checkDialect: 'british',
  myWords: [],
};

const oneOf = <T extends string>(value: unknown, allowed: readonly T[], fallback: T): T =>
  typeof value === 'string' && (allowed as readonly string[]).includes(value) ? (value as T) : fallback;

function fontSize(value: unknown): number {
  if (typeof value !== 'number' || !Number.isFinite(value) || value === 0) return DEFAULT_PREFS.fontSize;
  return Math.min(FONT_SIZE_MAX, Math.max(FONT_SIZE_MIN, value));
}

/** Lays a stored record over the defaults; the keys that drive the page's look and the checks are checked. */
export function normalisePrefs(stored: unknown): Prefs {
  if (typeof stored !== 'object' || stored === null || Array.isArray(stored)) return { ...DEFAULT_PREFS };
  const merged = { ...DEFAULT_PREFS, ...(stored as Record<string, unknown>) } as Prefs;
  merged.lang = oneOf(merged.lang, ['uz', 'ru', 'en'], 'uz');
  merged.theme = oneOf(merged.theme, ['system', 'light', 'dark'], 'system');
  merged.font = oneOf(merged.font, ['serif', 'book', 'sans'], 'serif');
  merged.fontSize = fontSize(merged.fontSize);
  merged.instantChecks = merged.instantChecks !== false;
  merged.checkDialect = oneOf(merged.checkDialect, ['british', 'american'], 'british');
  merged.myWords = Array.isArray(merged.myWords) ? merged.myWords.filter((w): w is string => typeof w === 'string') : [];
  return merged;
}

export function readPrefsFrom(storage: Pick<Storage, 'getItem'> | null): Prefs {
  try {
    return normalisePrefs(JSON.parse(storage?.getItem(PREFS_KEY) ?? '{}'));
  } catch {
    return { ...DEFAULT_PREFS };
  }
}
