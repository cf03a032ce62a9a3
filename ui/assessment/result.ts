// The normalised assessment result and the record of one stored assessment.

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

function isRecord(value: unknown): value is Json {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

const present = (value: unknown): boolean => value !== undefined && value !== null;
const textOr = (value: unknown, fallback: string): string => (typeof value === 'string' ? value : fallback);
const numberOr = (value: unknown, fallback: number): number => (present(value) ? Number(value) : fallback);
const notBlank = (value: unknown): value is string => typeof value === 'string' && value.trim() !== '';
const records = (value: unknown): Json[] => (Array.isArray(value) ? value.filter(isRecord) : []);
const textList = (value: unknown): string[] => (Array.isArray(value) ? value.filter(notBlank) : []);

function isLevel(value: unknown): value is CefrLevel {
  return typeof value === 'string' && (CEFR_LEVELS as readonly string[]).includes(value);
}

function isIssueType(value: unknown): value is IssueType {
  return typeof value === 'string' && (ISSUE_TYPES as readonly string[]).includes(value);
}

function overall(sent: Json): Overall {
  const level = isLevel(sent.level) ? sent.level : null;
  const scale = textOr(sent.scale, level ? 'cefr' : 'ielts_band');
  let band: number | null = null;
  if (present(sent.band)) band = Number(sent.band);
  else if (sent.scale === 'ielts_band' && present(sent.score)) band = Number(sent.score);
  return {
    score: present(sent.score) ? Number(sent.score) : numberOr(sent.band, 0),
    scale,
    band,
    level,
    label: textOr(sent.label, ''),
    summary: textOr(sent.summary, ''),
  };
}

function criterion(sent: Json): Criterion {
  const key = present(sent.key) ? String(sent.key) : '';
  return {
    key,
    name: present(sent.name) ? String(sent.name) : key,
    score: numberOr(sent.score, 0),
    max: numberOr(sent.max, 9),
    summary: textOr(sent.summary, ''),
    strengths: textList(sent.strengths),
    improvements: textList(sent.improvements),
  };
}

function issue(sent: Json): Issue {
  return {
    quote: sent.quote as string,
    type: isIssueType(sent.type) ? sent.type : 'style',
    severity: sent.severity === 'major' ? 'major' : 'minor',
    suggestion: textOr(sent.suggestion, ''),
    explanation: textOr(sent.explanation, ''),
  };
}

/** The centre's loosely shaped result made complete; null when it is not an object. */
export function normaliseResult(json: unknown, now: () => Date = () => new Date()): AssessmentResult | null {
  if (!isRecord(json)) return null;
  const count = isRecord(json.word_count) ? json.word_count : {};
  const result: AssessmentResult = {
    mode: json.mode === 'quick' ? 'quick' : 'full',
    overall: overall(isRecord(json.overall) ? json.overall : {}),
    criteria: records(json.criteria).map(criterion),
    word_count: { count: numberOr(count.count, 0), minimum: numberOr(count.minimum, 0), ok: count.ok !== false },
    issues: records(json.issues)
      .filter((entry) => typeof entry.quote === 'string' && entry.quote !== '')
      .map(issue),
    rewrites: records(json.rewrites)
      .filter((entry) => typeof entry.original === 'string' && typeof entry.improved === 'string')
      .map((entry) => ({ original: entry.original as string, improved: entry.improved as string, why: textOr(entry.why, '') })),
    next_steps: textList(json.next_steps),
    band_up: isRecord(json.band_up) ? json.band_up : null,
    created_at: typeof json.created_at === 'string' ? json.created_at : now().toISOString(),
  };
  if (typeof json.exam === 'string') result.exam = json.exam;
  if (typeof json.task === 'string') result.task = json.task;
  if (typeof json.model === 'string') result.model = json.model;
  return result;
}
