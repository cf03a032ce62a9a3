// The three operations of the centre's assessment endpoint: submit, status and history.
import { assess } from './assessor/index.mjs';
import { countWords } from './assessor/text.mjs';
import { errorReply, historyPayload, successBody } from './envelope.mjs';
import { oddResult, oddState } from './odd.mjs';
import { jobState, jobTiming } from './queue.mjs';
import { findTask } from './tasks.mjs';
import { validateRequest } from './validate.mjs';

const DEFAULT_HISTORY = 20;
const MAX_HISTORY = 100;

/** Answers {reply, log}: the reply to send and what the request log should say about it. */
export function submit(state, { owner, body, idempotencyKey, faults }) {
  const { settings, store } = state;
  const problems = validateRequest(body);
  if (Object.keys(problems).length) {
    return { reply: errorReply(settings, 'validation_error', { details: problems }), log: { outcome: 'invalid' } };
  }
  const now = state.now();
  const repeat = store.findRepeat(owner, body.client_ref, idempotencyKey);
  if (repeat) {
    if (repeat.request.text !== body.text) {
      return { reply: errorReply(settings, 'client_ref_conflict'), log: { outcome: 'conflict', id: repeat.id } };
    }
    return { reply: { status: 200, json: successBody(settings.envelope, submitPayload(repeat, now, faults)) }, log: { outcome: 'repeat', id: repeat.id } };
  }
  const words = countWords(body.text);
  if (words < settings.minWords) {
    const details = { word_count: words, minimum_words: settings.minWords };
    return { reply: errorReply(settings, 'text_too_short', { details }), log: { outcome: 'too-short' } };
  }
  if (words > settings.maxWords) {
    const details = { word_count: words, maximum_words: settings.maxWords };
    return { reply: errorReply(settings, 'text_too_long', { details }), log: { outcome: 'too-long' } };
  }
  if (settings.dailyLimit > 0) {
    const dayStart = new Date(now).setUTCHours(0, 0, 0, 0);
    if (store.countSince(owner, body.mode, dayStart) >= settings.dailyLimit) {
      const details = { limit: settings.dailyLimit, resets_at: new Date(dayStart + 86_400_000).toISOString() };
      return { reply: errorReply(settings, 'assessment_limit_reached', { details }), log: { outcome: 'limit' } };
    }
  }
  const job = store.add({
    id: store.nextId(settings.idStyle),
    owner,
    clientRef: body.client_ref,
    idempotencyKey,
    mode: body.mode,
    request: body,
    createdAt: now,
    ...jobTiming(settings, body.mode),
    result: assess(body),
    failure: faults.job ? { code: faults.job.code } : null,
  });
  return { reply: { status: 201, json: successBody(settings.envelope, submitPayload(job, now, faults)) }, log: { outcome: 'new', id: job.id } };
}

function submitPayload(job, now, faults) {
  const { status, position } = jobState(job, now);
  const payload = { id: job.id, status, position };
  if (faults.noId) delete payload.id;
  return payload;
}

export function status(state, { owner, id, faults }) {
  const { settings, store } = state;
  const job = store.get(owner, id);
  if (!job) return { reply: errorReply(settings, 'not_found'), log: { outcome: 'unknown-id', id } };
  const now = state.now();
  const current = jobState(job, now);
  let payload = { id: job.id, status: current.status, position: current.position };
  if (current.status === 'done') {
    const result = { ...job.result, created_at: new Date(current.finishedAt).toISOString() };
    payload.result = faults.brokenResult ? 'The assessor answered in prose.' : oddResult(settings.oddResults, result, job.request.text);
  }
  if (current.status === 'failed' && job.failure.code) payload.error_code = job.failure.code;
  payload = oddState(settings.oddResults, payload);
  return { reply: { status: 200, json: successBody(settings.envelope, payload) }, log: { outcome: current.status, id: job.id } };
}

export function history(state, { owner, query }) {
  const { settings, store } = state;
  const asked = Number.parseInt(query.get('limit') ?? '', 10);
  const limit = Number.isInteger(asked) && asked > 0 ? Math.min(asked, MAX_HISTORY) : DEFAULT_HISTORY;
  const now = state.now();
  const items = store.list(owner).slice(0, limit).map((job) => summary(job, now));
  const payload = historyPayload(settings.historyShape, items);
  return { reply: { status: 200, json: successBody(settings.envelope, payload) }, log: { outcome: `${items.length} item(s)` } };
}

function summary(job, now) {
  const { status: state } = jobState(job, now);
  const { request } = job;
  const item = {
    id: job.id,
    mode: job.mode,
    status: state,
    created_at: new Date(job.createdAt).toISOString(),
    exam: request.exam,
    task: request.task,
    word_count: request.word_count,
  };
  if (state === 'done') item.overall = job.result.overall;
  if (state === 'failed' && job.failure.code) item.error_code = job.failure.code;
  return item;
}

/** Details for a text_too_short fault: the words of the request against the task's minimum. */
export function tooShortDetails(body, minimum) {
  const words = typeof body?.text === 'string' ? countWords(body.text) : 0;
  const task = findTask(body?.exam, body?.task);
  return { word_count: words, minimum_words: minimum ?? task?.minWords ?? 250 };
}
