// The normalised assessment result and the record of one stored assessment.
import { boundedJson, isRecord, onScale, safeCount } from '../store/lenient';

export const ISSUE_TYPES = ['grammar', 'vocabulary', 'spelling', 'punctuation', 'style', 'coherence', 'task'] as const;
export type IssueType = (typeof ISSUE_TYPES)[number];

export const CEFR_LEVELS = ['A1', 'A2', 'B1', 'B2', 'C1', 'C2'] as const;
export type CefrLevel = (typeof CEFR_LEVELS)[number];

export interface Overall {
  score: number;
  scale: string;
  band: number | null;
  level: CefrLevel | null;
  label: string;
  summary: string;
}

export interface Criterion {
  key: string;
  name: string;
  score: number;
  max: number;
  summary: string;
  strengths: string[];
  improvements: string[];
}

export interface Issue {
  quote: string;
  type: IssueType;
  severity: 'major' | 'minor';
  suggestion: string;
  explanation: string;
}

export interface Rewrite {
  original: string;
  improved: string;
  why: string;
}

export interface BandUp {
  target?: unknown;
  focus?: unknown;
  [member: string]: unknown;
}

export interface AssessmentResult {
  exam?: string;
  task?: string;
  mode: 'full' | 'quick';
  model?: string;
  overall: Overall;
  criteria: Criterion[];
  word_count: { count: number; minimum: number; ok: boolean };
  issues: Issue[];
  rewrites: Rewrite[];
  next_steps: string[];
  band_up: BandUp | null;
  created_at: string;
  /** Set when something the centre sent was too large to keep and was cut or left out. */
  shortened?: true;
}

/** One stored assessment in a document's `assessments`, newest first. */
export interface Assessment {
  id: string;
  clientRef: string;
  createdAt: string;
  mode: 'full' | 'quick';
  exam: string;
  task: string;
  feedbackLanguage: string;
  text: string;
  wordCount: number;
  result: AssessmentResult;
  /** Indices into `result.issues` already applied to the draft; appended, never removed. */
  applied?: number[];
}

type Json = Record<string, unknown>;

/** What one stored result may hold, so that the library stays savable whatever a centre sends. */
export const RESULT_LIMITS = {
  textChars: 20_000,
  listEntries: 200,
  keptDepth: 16,
  keptBytes: 64 * 1024,
  resultBytes: 2 * 1024 * 1024,
} as const;

/** UTF-8 length of a string without building the bytes. */
export function utf8Length(text: string): number {
  let bytes = 0;
  for (let i = 0; i < text.length; i++) {
    const c = text.charCodeAt(i);
    if (c < 0x80) bytes += 1;
    else if (c < 0x800) bytes += 2;
    else if (c >= 0xd800 && c <= 0xdbff && i + 1 < text.length) {
      bytes += 4;
      i++;
    } else bytes += 3;
  }
  return bytes;
}

/** True when arrays and objects nest deeper than `limit`; stops looking as soon as they do. */
export function nestsDeeper(value: unknown, limit: number): boolean {
  if (typeof value !== 'object' || value === null) return false;
  if (limit <= 0) return true;
  const children = Array.isArray(value) ? value : Object.values(value);
  return children.some((child) => nestsDeeper(child, limit - 1));
}

/** Records, while reading one result, whether anything had to be cut. */
class Reader {
  shortened = false;
  constructor(
    readonly textChars: number,
    readonly listEntries: number,
  ) {}

  text(value: string): string {
    if (value.length <= this.textChars) return value;
    this.shortened = true;
    return `${value.slice(0, this.textChars).replace(/[\ud800-\udbff]$/, '')}…`;
  }

  list<T>(value: readonly T[]): T[] {
    if (value.length <= this.listEntries) return [...value];
    this.shortened = true;
    return value.slice(0, this.listEntries);
  }

  /** A value kept as sent, its numbers bounded: dropped when it nests too deeply or is too large as JSON. */
  kept(value: Json): Json | null {
    if (nestsDeeper(value, RESULT_LIMITS.keptDepth)) {
      this.shortened = true;
      return null;
    }
    const json = JSON.stringify(value);
    if (json === undefined || utf8Length(json) > RESULT_LIMITS.keptBytes) {
      this.shortened = true;
      return null;
    }
    return boundedJson(value);
  }
}

const present = (value: unknown): boolean => value !== undefined && value !== null;
/** A count: a safe whole number, else the default. */
const countOr = (value: unknown, fallback: number): number => safeCount(value) ?? fallback;

/** The largest band and the largest score of the other scales. */
export const BAND_MAX = 9;
export const SCORE_MAX = 100;

/**
 * A score on its scale. What is not a finite number is NaN, which every display shows as a dash; a number off the
 * scale counts as absent and takes `fallback`.
 */
const scoreOr = (value: unknown, max: number, fallback: () => number): number => {
  if (!present(value)) return fallback();
  const n = Number(value);
  if (!Number.isFinite(n)) return Number.NaN;
  return onScale(n, max) ?? fallback();
};
/** A key or a name: text, or a number written as text; anything else counts as absent. */
const scalarText = (value: unknown): string | undefined =>
  typeof value === 'string' ? value : typeof value === 'number' && Number.isFinite(value) ? String(value) : undefined;
const notBlank = (value: unknown): value is string => typeof value === 'string' && value.trim() !== '';

function isLevel(value: unknown): value is CefrLevel {
  return typeof value === 'string' && (CEFR_LEVELS as readonly string[]).includes(value);
}

function isIssueType(value: unknown): value is IssueType {
  return typeof value === 'string' && (ISSUE_TYPES as readonly string[]).includes(value);
}

function readResult(json: Json, now: () => Date, r: Reader): AssessmentResult {
  const textOr = (value: unknown, fallback: string): string => (typeof value === 'string' ? r.text(value) : fallback);
  const records = (value: unknown): Json[] => (Array.isArray(value) ? r.list(value.filter(isRecord)) : []);
  const textList = (value: unknown): string[] => (Array.isArray(value) ? r.list(value.filter(notBlank)).map((s) => r.text(s)) : []);

  const overall = (sent: Json): Overall => {
    const level = isLevel(sent.level) ? sent.level : null;
    const bandOf = (value: unknown): number | null => {
      const n = scoreOr(value, BAND_MAX, () => Number.POSITIVE_INFINITY);
      return n === Number.POSITIVE_INFINITY ? null : n;
    };
    let band = bandOf(sent.band);
    if (band === null && sent.scale === 'ielts_band') band = bandOf(sent.score);
    const fromBand = () => scoreOr(sent.band, BAND_MAX, () => 0);
    return {
      score: scoreOr(sent.score, sent.scale === 'ielts_band' ? BAND_MAX : SCORE_MAX, fromBand),
      scale: textOr(sent.scale, level ? 'cefr' : 'ielts_band'),
      band,
      level,
      label: textOr(sent.label, ''),
      summary: textOr(sent.summary, ''),
    };
  };

  const criterion = (sent: Json): Criterion => {
    const key = r.text(scalarText(sent.key) ?? '');
    const max = scoreOr(sent.max, SCORE_MAX, () => BAND_MAX);
    const scaleMax = Number.isNaN(max) || max === 0 ? BAND_MAX : max;
    return {
      key,
      name: r.text(scalarText(sent.name) ?? key),
      score: scoreOr(sent.score, scaleMax, () => 0),
      max: Number.isNaN(max) ? BAND_MAX : max,
      summary: textOr(sent.summary, ''),
      strengths: textList(sent.strengths),
      improvements: textList(sent.improvements),
    };
  };

  const issue = (sent: Json): Issue => ({
    quote: r.text(sent.quote as string),
    type: isIssueType(sent.type) ? sent.type : 'style',
    severity: sent.severity === 'major' ? 'major' : 'minor',
    suggestion: textOr(sent.suggestion, ''),
    explanation: textOr(sent.explanation, ''),
  });

  const withQuote = (entry: unknown): entry is Json => isRecord(entry) && typeof entry.quote === 'string' && entry.quote !== '';
  const rewrite = (entry: unknown): entry is Json =>
    isRecord(entry) && typeof entry.original === 'string' && typeof entry.improved === 'string';
  const count = isRecord(json.word_count) ? json.word_count : {};
  const result: AssessmentResult = {
    mode: json.mode === 'quick' ? 'quick' : 'full',
    overall: overall(isRecord(json.overall) ? json.overall : {}),
    criteria: records(json.criteria).map(criterion),
    word_count: { count: countOr(count.count, 0), minimum: countOr(count.minimum, 0), ok: count.ok !== false },
    issues: Array.isArray(json.issues) ? r.list(json.issues.filter(withQuote)).map(issue) : [],
    rewrites: Array.isArray(json.rewrites)
      ? r.list(json.rewrites.filter(rewrite)).map((entry) => ({
          original: r.text(entry.original as string),
          improved: r.text(entry.improved as string),
          why: textOr(entry.why, ''),
        }))
      : [],
    next_steps: textList(json.next_steps),
    band_up: isRecord(json.band_up) ? r.kept(json.band_up) : null,
    created_at: typeof json.created_at === 'string' ? r.text(json.created_at) : now().toISOString(),
  };
  if (typeof json.exam === 'string') result.exam = r.text(json.exam);
  if (typeof json.task === 'string') result.task = r.text(json.task);
  if (typeof json.model === 'string') result.model = r.text(json.model);
  if (r.shortened || json.shortened === true) result.shortened = true;
  return result;
}

/** Tighter and tighter cuts for a result that is still too large as a whole. */
const FALLBACK_CUTS: readonly [number, number][] = [
  [2000, RESULT_LIMITS.listEntries],
  [500, 50],
  [200, 20],
];

export function resultBytes(result: AssessmentResult): number {
  return utf8Length(JSON.stringify(result));
}

/**
 * At least the UTF-8 length of `value` as JSON, found without writing it: six bytes for each unit of text (the
 * longest escape) and room for the longest number. Every stored result is read again at start-up, and writing each
 * one out only to learn that it is far below the limit took a third of that reading.
 */
export function jsonBytesAtMost(value: unknown): number {
  if (typeof value === 'string') return 6 * value.length + 2;
  if (typeof value !== 'object' || value === null) return 24;
  let bytes = 2;
  if (Array.isArray(value)) {
    for (const item of value) bytes += jsonBytesAtMost(item) + 1;
    return bytes;
  }
  for (const [key, item] of Object.entries(value)) bytes += 6 * key.length + 4 + jsonBytesAtMost(item);
  return bytes;
}

const fits = (result: AssessmentResult): boolean =>
  jsonBytesAtMost(result) <= RESULT_LIMITS.resultBytes || resultBytes(result) <= RESULT_LIMITS.resultBytes;

/** The centre's loosely shaped result made complete and small enough to store; null when it is not an object. */
export function normaliseResult(json: unknown, now: () => Date = () => new Date()): AssessmentResult | null {
  if (!isRecord(json)) return null;
  let result = readResult(json, now, new Reader(RESULT_LIMITS.textChars, RESULT_LIMITS.listEntries));
  for (const [textChars, listEntries] of FALLBACK_CUTS) {
    if (fits(result)) return result;
    const reader = new Reader(textChars, listEntries);
    result = readResult({ ...json, band_up: null }, now, reader);
    result.shortened = true;
  }
  if (fits(result)) return result;
  return { ...result, criteria: [], issues: [], rewrites: [], next_steps: [], shortened: true };
}
