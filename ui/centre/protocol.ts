// The records exchanged with the centre, as the interface keeps and reads them.
import { epochMs, isRecord, safeCount } from '../store/lenient';

export type AssessmentMode = 'full' | 'quick';
export type FeedbackLanguage = 'uz' | 'ru' | 'en';
/** Where one job stands: the centre answers `queued`, `running`, `done` or `failed`; the interface adds `submitting`
 * before the centre has it and `waiting` while the centre cannot be reached. */
export type JobPhase = 'submitting' | 'queued' | 'running' | 'waiting' | 'done' | 'failed';

/** The durable state of one job, kept in the document's `pending` field until the job ends. */
export interface PendingRequest {
  clientRef: string;
  mode: AssessmentMode;
  exam: string;
  task: string;
  feedbackLanguage: FeedbackLanguage;
  prompt: string;
  text: string;
  wordCount: number;
  minutesUsed?: number;
  timeLimit?: number;
  startedAt: number;
  id?: string;
}

/** The body of `submit`; absent fields are left out of the JSON. */
export interface AssessmentRequest {
  client_ref: string;
  mode: AssessmentMode;
  exam: string;
  task: string;
  prompt: string;
  text: string;
  word_count: number;
  minutes_used?: number;
  time_limit_minutes?: number;
  feedback_language: FeedbackLanguage;
}

export interface CentreError {
  code: string;
  /** Kept for the record; never shown. */
  message: string;
  /** 0 when no HTTP answer arrived. */
  status: number;
  details?: Record<string, unknown>;
}

export type CentreResult<T> = { ok: true; data: T } | { ok: false; error: CentreError };

export interface SubmitAnswer {
  id: string;
  status: JobPhase;
  position: number | null;
}

export interface StatusAnswer extends SubmitAnswer {
  /** The raw result when `status` is `done`. */
  result?: unknown;
  error_code?: string;
}

export const RETRYABLE_CODES: ReadonlySet<string> = new Set(['network', 'timeout', 'server_error', 'rate_limited']);

const wholeOrUndefined = (value: unknown): number | undefined =>
  typeof value === 'number' ? safeCount(Math.round(value)) : undefined;

/** The stored `pending` field read back; null when it cannot drive a job (no reference or no text). */
export function readPending(value: unknown): PendingRequest | null {
  if (!isRecord(value) || typeof value.clientRef !== 'string' || !value.clientRef || typeof value.text !== 'string') {
    return null;
  }
  const text = (key: string) => (typeof value[key] === 'string' ? (value[key] as string) : '');
  const lang = value.feedbackLanguage;
  const pending: PendingRequest = {
    clientRef: value.clientRef,
    mode: value.mode === 'quick' ? 'quick' : 'full',
    exam: text('exam'),
    task: text('task'),
    feedbackLanguage: lang === 'ru' || lang === 'en' ? lang : 'uz',
    prompt: text('prompt'),
    text: value.text,
    wordCount: wholeOrUndefined(value.wordCount) ?? 0,
    startedAt: (typeof value.startedAt === 'number' ? epochMs(value.startedAt) : undefined) ?? 0,
  };
  const minutesUsed = wholeOrUndefined(value.minutesUsed);
  const timeLimit = wholeOrUndefined(value.timeLimit);
  if (minutesUsed !== undefined) pending.minutesUsed = minutesUsed;
  if (timeLimit !== undefined) pending.timeLimit = timeLimit;
  if (typeof value.id === 'string' && value.id) pending.id = value.id;
  return pending;
}

export function assessmentRequest(pending: PendingRequest): AssessmentRequest {
  const request: AssessmentRequest = {
    client_ref: pending.clientRef,
    mode: pending.mode,
    exam: pending.exam,
    task: pending.task,
    prompt: pending.prompt,
    text: pending.text,
    word_count: pending.wordCount,
    feedback_language: pending.feedbackLanguage,
  };
  if (pending.minutesUsed !== undefined) request.minutes_used = Math.max(1, pending.minutesUsed);
  if (pending.timeLimit) request.time_limit_minutes = pending.timeLimit;
  return request;
}

/** A fresh random version-4 UUID in its 36-character lower-case form. */
export function newClientRef(): string {
  if (typeof crypto.randomUUID === 'function') return crypto.randomUUID();
  const bytes = crypto.getRandomValues(new Uint8Array(16));
  bytes[6] = ((bytes[6] ?? 0) & 0x0f) | 0x40;
  bytes[8] = ((bytes[8] ?? 0) & 0x3f) | 0x80;
  const hex = Array.from(bytes, (b) => b.toString(16).padStart(2, '0')).join('');
  return `${hex.slice(0, 8)}-${hex.slice(8, 12)}-${hex.slice(12, 16)}-${hex.slice(16, 20)}-${hex.slice(20)}`;
}
