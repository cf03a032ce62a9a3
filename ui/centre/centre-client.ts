import type { CentreAnswer, CentreOptions } from '../bridge/types';
import {
  newClientRef,
  type AssessmentRequest,
  type CentreError,
  type CentreResult,
  type JobPhase,
  type StatusAnswer,
  type SubmitAnswer,
} from './protocol';
import { isRecord } from '../store/lenient';

/** The bridge's `centre` operation: one HTTP exchange, or a rejection with a short code. */
export type CentreTransport = (method: string, url: string, options?: CentreOptions) => Promise<CentreAnswer>;

const PASSED_THROUGH = new Set(['timeout', 'insecure_url', 'bad_url']);

export function codeForStatus(status: number): string {
  if (status === 401) return 'access_refused';
  if (status === 404) return 'not_a_centre';
  if (status === 429) return 'rate_limited';
  if (status >= 500) return 'server_error';
  return 'unknown';
}

const textOf = (value: unknown): string | undefined =>
  typeof value === 'string' ? value : typeof value === 'number' ? String(value) : undefined;

/** The error record of an answer that is not a success: a code the centre names always wins over the status. */
export function errorFromAnswer(status: number, body: unknown): CentreError {
  const record = isRecord(body) ? body : {};
  const inner = isRecord(record.error) ? record.error : undefined;
  const code =
    textOf(record.code) ?? textOf(inner?.code) ?? (typeof record.error === 'string' ? record.error : undefined);
  const message = textOf(record.message) ?? textOf(inner?.message) ?? textOf(record.detail) ?? '';
  const error: CentreError = { code: code || codeForStatus(status), message, status };
  if (isRecord(record.errors)) error.details = record.errors;
  return error;
}

export interface RequestOptions {
  token?: string | null;
  body?: unknown;
  idempotency?: string | null;
}

export async function centreRequest(
  transport: CentreTransport,
  base: string,
  method: 'GET' | 'POST',
  path: string,
  { token, body, idempotency }: RequestOptions = {},
): Promise<CentreResult<unknown>> {
  let answer: CentreAnswer;
  try {
    answer = await transport(method, `${base}public/apps/${path}`, {
      token: token || null,
      body: body ?? null,
      idempotency: method === 'POST' ? idempotency || newClientRef() : null,
    });
  } catch (failure) {
    const code = typeof failure === 'string' && PASSED_THROUGH.has(failure) ? failure : 'network';
    return { ok: false, error: { code, message: '', status: 0 } };
  }
  const { status, body: answered } = answer;
  if (status >= 200 && status <= 299 && answered !== null && answered !== undefined) {
    if (!(isRecord(answered) && answered.success === false)) {
      const data = isRecord(answered) && 'data' in answered ? answered.data : answered;
      return { ok: true, data };
    }
  }
  return { ok: false, error: errorFromAnswer(status, answered) };
}

// What a centre may answer; anything else is read as still queued.
const STATUSES: readonly JobPhase[] = ['queued', 'running', 'done', 'failed'];

function jobStatus(value: unknown): JobPhase {
  return STATUSES.includes(value as JobPhase) ? (value as JobPhase) : 'queued';
}

function position(value: unknown): number | null {
  return typeof value === 'number' && Number.isSafeInteger(value) && value >= 1 ? value : null;
}

function submitAnswer(data: unknown): SubmitAnswer {
  const record = isRecord(data) ? data : {};
  return { id: textOf(record.id) ?? '', status: jobStatus(record.status), position: position(record.position) };
}

function statusAnswer(data: unknown): StatusAnswer {
  const record = isRecord(data) ? data : {};
  const answer: StatusAnswer = submitAnswer(record);
  if ('result' in record) answer.result = record.result;
  if (typeof record.error_code === 'string') answer.error_code = record.error_code;
  return answer;
}

function mapData<T, U>(result: CentreResult<T>, map: (data: T) => U): CentreResult<U> {
  return result.ok ? { ok: true, data: map(result.data) } : result;
}

export async function submit(
  transport: CentreTransport,
  base: string,
  token: string,
  request: AssessmentRequest,
): Promise<CentreResult<SubmitAnswer>> {
  const result = await centreRequest(transport, base, 'POST', 'writer/assessments/', {
    token,
    body: request,
    idempotency: request.client_ref,
  });
  return mapData(result, submitAnswer);
}

export async function status(
  transport: CentreTransport,
  base: string,
  token: string,
  id: string,
): Promise<CentreResult<StatusAnswer>> {
  const result = await centreRequest(transport, base, 'GET', `writer/assessments/${encodeURIComponent(id)}/`, { token });
  return mapData(result, statusAnswer);
}

/** The student's recent assessments, newest first; whatever shape the centre lists them in. */
export async function history(
  transport: CentreTransport,
  base: string,
  token: string,
  limit = 20,
): Promise<CentreResult<unknown[]>> {
  const result = await centreRequest(transport, base, 'GET', `writer/assessments/?limit=${limit}`, { token });
  return mapData(result, (data) => {
    if (Array.isArray(data)) return data;
    if (isRecord(data) && Array.isArray(data.results)) return data.results;
    if (isRecord(data) && Array.isArray(data.items)) return data.items;
    return [];
  });
}
