import {
  RETRYABLE_CODES,
  assessmentRequest,
  readPending,
  type CentreError,
  type CentreResult,
  type JobPhase,
  type PendingRequest,
  type StatusAnswer,
  type SubmitAnswer,
  type AssessmentRequest,
} from '../centre/protocol';

export interface JobHooks {
  /** For `waiting`, `retryAt` is when the next try goes out (the clock of `JobDeps.now`). */
  phase(phase: JobPhase, position: number | null, error?: CentreError, retryAt?: number): void;
  completion(answer: StatusAnswer): void;
  failure(error: CentreError): void;
  /** The document or its pending request has gone: the job's record is dropped. */
  gone(): void;
}

export interface CentreAccess {
  base: string;
  token: string;
}

/** What one pass of the loop needs from the rest of the interface; tests hand in fakes. */
export interface JobDeps {
  /** The document's `pending` field as stored now; undefined when the document is gone. */
  readPending(docId: string): unknown;
  setPendingId(docId: string, id: string): void;
  /** The centre connection, or the code to fail with when it cannot be used. */
  connection(): CentreAccess | { error: CentreError };
  submit(access: CentreAccess, request: AssessmentRequest): Promise<CentreResult<SubmitAnswer>>;
  status(access: CentreAccess, id: string): Promise<CentreResult<StatusAnswer>>;
  /** Resolves after `ms`, or at once when `signal` is aborted. */
  sleep(ms: number, signal?: AbortSignal): Promise<void>;
  now(): number;
}

export const SUBMIT_RETRIES = 40;
export const STATUS_RETRIES = 120;
export const AFTER_SUBMIT_MS = 1200;

export function backoffMs(retry: number): number {
  return Math.min(30_000, 2000 * retry);
}

/** The polling pace slows as the job gets older. */
export function pollDelayMs(sinceStart: number): number {
  if (sinceStart < 30_000) return 1500;
  if (sinceStart < 120_000) return 2500;
  return 5000;
}

/** A passing fault (network, timeout, busy centre) is waited out up to `limit` times in a row; any other ends the job. */
async function waitOut(error: CentreError, retries: number, limit: number, hooks: JobHooks, deps: JobDeps, signal?: AbortSignal): Promise<boolean> {
  if (!RETRYABLE_CODES.has(error.code) || retries >= limit) {
    hooks.failure(error);
    return false;
  }
  const delay = backoffMs(retries + 1);
  hooks.phase('waiting', null, error, deps.now() + delay);
  await deps.sleep(delay, signal);
  return !signal?.aborted;
}

/**
 * Submits and polls one document's assessment until it ends. Each pass reads the document again,
 * so a deleted draft or a cleared request stops the loop at its next turn. Once `signal` is aborted
 * the loop calls no hook again, whatever answer is still on its way. Never throws.
 */
export async function runAssessmentJob(docId: string, hooks: JobHooks, deps: JobDeps, signal?: AbortSignal): Promise<void> {
  let retries = 0;
  for (;;) {
    if (signal?.aborted) return;
    const pending: PendingRequest | null = readPending(deps.readPending(docId));
    if (!pending) {
      hooks.gone();
      return;
    }
    const access = deps.connection();
    if ('error' in access) {
      hooks.failure(access.error);
      return;
    }

    if (!pending.id) {
      const answer = await deps.submit(access, assessmentRequest(pending));
      if (signal?.aborted) return;
      if (!answer.ok) {
        if (!(await waitOut(answer.error, retries, SUBMIT_RETRIES, hooks, deps, signal))) return;
        retries += 1;
        continue;
      }
      retries = 0;
      if (answer.data.id) deps.setPendingId(docId, answer.data.id);
      hooks.phase(answer.data.status === 'running' ? 'running' : 'queued', answer.data.position);
      await deps.sleep(AFTER_SUBMIT_MS, signal);
      continue;
    }

    const answer = await deps.status(access, pending.id);
    if (signal?.aborted) return;
    if (!answer.ok) {
      if (!(await waitOut(answer.error, retries, STATUS_RETRIES, hooks, deps, signal))) return;
      retries += 1;
      continue;
    }
    retries = 0;
    const { data } = answer;
    if (data.status === 'done') {
      hooks.completion(data);
      return;
    }
    if (data.status === 'failed') {
      hooks.failure({ code: data.error_code || 'assessment_failed', message: '', status: 200 });
      return;
    }
    hooks.phase(data.status === 'running' ? 'running' : 'queued', data.position);
    await deps.sleep(pollDelayMs(deps.now() - pending.startedAt), signal);
  }
}
