// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { CentreAnswer, CentreOptions } from '../bridge/types';
import { normaliseDocument, type Document } from '../library/document';
import { status, submit } from '../centre/centre-client';
import { AFTER_SUBMIT_MS, backoffMs, pollDelayMs } from './job-loop';
import { createJobRunner, type AssessmentReady } from './job-runner';
import type { PendingRequest } from '../centre/protocol';
import { errorMessage } from '../centre/error-message';
import type { Assessment } from '../model/result';
import { LIBRARY_LIMITS, jsonDepth, savableWith } from '../library/limits';
import en from '../i18n/catalogues/en';

const BASE = 'http://127.0.0.1:8787/api/v1/';
const T0 = Date.UTC(2025, 2, 5, 9, 0, 0);

interface Call {
  method: string;
  url: string;
  options: CentreOptions;
}

type Reply = CentreAnswer | { fail: string } | Promise<CentreAnswer>;

/** A centre that answers from a script; calls beyond the script hang. */
function rig(docs: Array<Partial<Document> & { id: string }>, libraryLimits?: { bytes: number; depth: number }) {
  const stored = new Map<string, Document>();
  for (const d of docs) stored.set(d.id, normaliseDocument({ content: '<p>x</p>', ...d }, T0)!);
  const calls: Call[] = [];
  const replies: Array<(call: Call) => Reply> = [];
  const ready: AssessmentReady[] = [];
  const loops: number[] = [];
  let connected = true;
  const transport = (method: string, url: string, options: CentreOptions = {}): Promise<CentreAnswer> => {
    const call = { method, url, options };
    calls.push(call);
    const reply = replies.shift();
    if (!reply) return new Promise(() => undefined);
    const answer = reply(call);
    if ('fail' in answer) return Promise.reject(answer.fail);
    return Promise.resolve(answer);
  };
  const runner = createJobRunner({
    getDocument: (id) => stored.get(id),
    updateDocument: (id, patch) => {
      const doc = stored.get(id);
      if (doc) stored.set(id, { ...doc, ...patch });
    },
    documents: () => [...stored.values()],
    connection: () => (connected ? { base: BASE, token: 'tok' } : { error: { code: 'access_refused', message: '', status: 401 } }),
    submit: (c, request) => submit(transport, c.base, c.token, request),
    status: (c, id) => status(transport, c.base, c.token, id),
    sleep: (ms) => new Promise((done) => setTimeout(done, ms)),
    now: () => Date.now(),
    loopsChanged: (running) => loops.push(running),
    ...(libraryLimits && {
      canStore: (docId: string, assessments: Assessment[]) =>
        savableWith({ documents: [...stored.values()], activity: {} }, docId, assessments, libraryLimits),
    }),
    newClientRef: (() => {
      let n = 0;
      return () => `ref-${++n}`;
    })(),
  });
  runner.onAssessmentReady((r) => ready.push(r));
  return {
    runner,
    stored,
    calls,
    ready,
    loops,
    /** Whether a job loop still runs, as the runner last told. */
    looping: () => (loops.at(-1) ?? 0) > 0,
    disconnect: () => (connected = false),
    reply: (...fns: Array<(call: Call) => Reply>) => replies.push(...fns),
    job: (id = 'd1') => runner.jobsStore.get().get(id),
    pending: (id = 'd1') => stored.get(id)?.pending as PendingRequest | null | undefined,
  };
}

const ok = (body: unknown, code = 200) => () => ({ status: code, body });
const down = (fail = 'timeout') => () => ({ fail });
const RESULT = { overall: { band: 6.5, scale: 'ielts_band' }, issues: [{ quote: 'x', type: 'grammar' }], created_at: '2025-03-05T09:01:00Z' };

function start(r: ReturnType<typeof rig>, extra: Partial<Parameters<typeof r.runner.startAssessment>[0]> = {}) {
  return r.runner.startAssessment({
    docId: 'd1',
    text: 'One two three.',
    mode: 'full',
    exam: 'ielts_academic',
    task: 'task2',
    feedbackLanguage: 'en',
    ...extra,
  });
}

beforeEach(() => {
  vi.useFakeTimers();
  vi.setSystemTime(T0);
});
afterEach(() => {
  vi.useRealTimers();
});

describe('the job loop', () => {
  it('resubmits after a time-out with the same key and reference, then polls to the stored result', async () => {
    const r = rig([{ id: 'd1', prompt: 'Q?', timerMinutes: 40 }]);
    r.reply(down('timeout'), ok({ data: { id: 'A1', status: 'queued', position: 2 } }), ok({ data: { id: 'A1', status: 'running' } }));
    r.reply(ok({ data: { id: 'A1', status: 'done', result: RESULT } }));
    const done = start(r, { minutesUsed: 12 });

    await vi.advanceTimersByTimeAsync(0);
    expect(r.job()).toMatchObject({ phase: 'waiting', error: { code: 'timeout' }, background: false });
    await vi.advanceTimersByTimeAsync(backoffMs(1));
    expect(r.job()).toMatchObject({ phase: 'queued', position: 2 });
    expect(r.job()?.error).toBeUndefined();
    expect(r.pending()?.id).toBe('A1');

    const posts = r.calls.filter((c) => c.method === 'POST');
    expect(posts).toHaveLength(2);
    expect(posts[1]?.options).toEqual(posts[0]?.options);
    expect(posts[0]?.options).toMatchObject({
      idempotency: 'ref-1',
      token: 'tok',
      body: {
        client_ref: 'ref-1',
        prompt: 'Q?',
        word_count: 3,
        minutes_used: 12,
        time_limit_minutes: 40,
        feedback_language: 'en',
      },
    });

    await vi.advanceTimersByTimeAsync(AFTER_SUBMIT_MS);
    expect(r.job()).toMatchObject({ phase: 'running' });
    await vi.advanceTimersByTimeAsync(pollDelayMs(0));
    await done;
    const doc = r.stored.get('d1')!;
    expect(doc.pending).toBeNull();
    expect(doc.assessments[0]).toMatchObject({
      id: 'A1',
      clientRef: 'ref-1',
      createdAt: '2025-03-05T09:01:00Z',
      text: 'One two three.',
      wordCount: 3,
      result: { exam: 'ielts_academic', task: 'task2', overall: { band: 6.5 } },
    });
    expect(r.job()).toMatchObject({ phase: 'done', assessmentId: 'A1' });
    expect(r.ready).toEqual([{ docId: 'd1', assessmentId: 'A1', at: expect.any(Number) }]);
    expect(r.looping()).toBe(false);
  });

  it('shares the retry counter between the stages but resets it on every success', async () => {
    const r = rig([{ id: 'd1' }]);
    for (let i = 0; i < 39; i++) r.reply(down('network'));
    r.reply(ok({ id: 'A1', status: 'queued' }));
    for (let i = 0; i < 121; i++) r.reply(ok(null, 503));
    const done = start(r);
    await vi.runAllTimersAsync();
    await done;
    expect(r.calls.filter((c) => c.method === 'POST')).toHaveLength(40);
    expect(r.calls.filter((c) => c.method === 'GET')).toHaveLength(121);
    expect(r.job()).toMatchObject({ phase: 'failed', error: { code: 'server_error', status: 503 } });
    expect(r.pending()).toBeNull();
  });

  it('tells when the tries began failing and when the next one goes out', async () => {
    const r = rig([{ id: 'd1' }]);
    r.reply(down('network'), down('network'), ok({ id: 'A1', status: 'queued', position: 3 }));
    void start(r);
    await vi.advanceTimersByTimeAsync(0);
    expect(r.job()).toMatchObject({ phase: 'waiting', waitingSince: T0, retryAt: T0 + backoffMs(1) });
    await vi.advanceTimersByTimeAsync(backoffMs(1));
    expect(r.job()).toMatchObject({ phase: 'waiting', waitingSince: T0, retryAt: T0 + backoffMs(1) + backoffMs(2) });
    await vi.advanceTimersByTimeAsync(backoffMs(2));
    expect(r.job()).toMatchObject({ phase: 'queued', position: 3 });
    expect(r.job()?.waitingSince).toBeUndefined();
    expect(r.job()?.retryAt).toBeUndefined();
  });

  it.each([
    ['submitting', 0, [down('network'), ok({ id: 'A1', status: 'queued' })]],
    ['polling', AFTER_SUBMIT_MS, [ok({ id: 'A1', status: 'queued' }), down('timeout'), ok({ id: 'A1', status: 'running' })]],
  ] as const)('stops trying while %s: failed with its own code, no request kept, nothing more sent', async (_, after, replies) => {
    const r = rig([{ id: 'd1', content: '<p>My essay.</p>' }]);
    r.reply(...replies);
    void start(r);
    await vi.advanceTimersByTimeAsync(after);
    expect(r.job()?.phase).toBe('waiting');
    const sent = r.calls.length;
    r.runner.stopAssessment('d1');
    expect(r.job()).toMatchObject({ phase: 'failed', error: { code: 'stopped' } });
    expect(r.pending()).toBeNull();
    expect(r.looping()).toBe(false);
    await vi.runAllTimersAsync();
    expect(r.calls).toHaveLength(sent);
    expect(r.job()).toMatchObject({ phase: 'failed', error: { code: 'stopped' } });
    const doc = r.stored.get('d1')!;
    expect(doc.content).toBe('<p>My essay.</p>');
    expect(doc.assessments).toEqual([]);
    expect(errorMessage(r.job()?.error, en)).toBe('Stopped. Your draft is unchanged — assess again when you are online.');
  });

  it('ignores an answer that arrives after the student stopped, and a new request runs a loop of its own', async () => {
    const r = rig([{ id: 'd1' }]);
    let answer: (a: CentreAnswer) => void = () => undefined;
    r.reply(down('network'), () => new Promise<CentreAnswer>((done) => (answer = done)));
    void start(r);
    await vi.advanceTimersByTimeAsync(backoffMs(1));
    expect(r.calls).toHaveLength(2);
    expect(r.job()?.phase).toBe('waiting');
    r.runner.stopAssessment('d1');
    r.reply(ok({ id: 'B1', status: 'queued', position: 1 }));
    void start(r);
    await vi.advanceTimersByTimeAsync(0);
    expect(r.job()).toMatchObject({ phase: 'queued', position: 1 });
    answer({ status: 201, body: { id: 'OLD', status: 'running' } });
    await vi.advanceTimersByTimeAsync(0);
    expect(r.job()).toMatchObject({ phase: 'queued', position: 1 });
    expect(r.pending()).toMatchObject({ clientRef: 'ref-2', id: 'B1' });
    expect(r.looping()).toBe(true);
  });

  it('offers no stop outside waiting', async () => {
    const r = rig([{ id: 'd1' }]);
    r.reply(ok({ id: 'A1', status: 'queued' }));
    void start(r);
    await vi.advanceTimersByTimeAsync(0);
    r.runner.stopAssessment('d1');
    expect(r.job()?.phase).toBe('queued');
    expect(r.pending()?.id).toBe('A1');
  });

  it('gives up submitting after 40 retries', async () => {
    const r = rig([{ id: 'd1' }]);
    for (let i = 0; i < 41; i++) r.reply(ok(null, 429));
    const done = start(r);
    await vi.runAllTimersAsync();
    await done;
    expect(r.calls).toHaveLength(41);
    expect(r.job()).toMatchObject({ phase: 'failed', error: { code: 'rate_limited' } });
  });

  it('submits again 1.2 s later with the same reference when the answer had no id', async () => {
    const r = rig([{ id: 'd1' }]);
    r.reply(ok({ status: 'queued' }), ok({ id: 'A9', status: 'running' }));
    void start(r);
    await vi.advanceTimersByTimeAsync(0);
    expect(r.pending()?.id).toBeUndefined();
    await vi.advanceTimersByTimeAsync(AFTER_SUBMIT_MS - 1);
    expect(r.calls).toHaveLength(1);
    await vi.advanceTimersByTimeAsync(1);
    expect(r.calls.map((c) => c.method)).toEqual(['POST', 'POST']);
    expect(r.calls[1]?.options.idempotency).toBe('ref-1');
    expect(r.pending()?.id).toBe('A9');
  });

  it.each([
    ['a failed job with its code', { status: 'failed', error_code: 'refused' }, { code: 'refused', status: 200 }],
    ['a failed job without a code', { status: 'failed' }, { code: 'assessment_failed', status: 200 }],
    ['a result that is not an object', { status: 'done', result: 'nope' }, { code: 'server_error', status: 200 }],
  ])('fails on %s and clears the request', async (_, answer, error) => {
    const r = rig([{ id: 'd1' }]);
    r.reply(ok({ id: 'A1', status: 'queued' }), ok({ id: 'A1', ...answer }));
    const done = start(r);
    await vi.runAllTimersAsync();
    await done;
    expect(r.job()).toMatchObject({ phase: 'failed', error });
    expect(r.pending()).toBeNull();
    expect(r.stored.get('d1')?.assessments).toEqual([]);
    expect(r.ready).toEqual([]);
  });

  it('fails with its own message and keeps what was stored when the library could not be saved with the result', async () => {
    const old = { id: 'OLD', result: { overall: { band: 5 } }, text: 'Old text' };
    const small = rig([{ id: 'd1', assessments: [old] as unknown as Assessment[] }]);
    const size = JSON.stringify({ documents: [...small.stored.values()] }).length;
    const r = rig([{ id: 'd1', assessments: [old] as unknown as Assessment[] }], { bytes: size + 3000, depth: LIBRARY_LIMITS.depth });
    const before = r.stored.get('d1')!;
    r.reply(ok({ data: { id: 'A1', status: 'queued' } }), ok({ data: { id: 'A1', status: 'done', result: { ...RESULT, overall: { summary: 'x'.repeat(5000) } } } }));
    const done = start(r);
    await vi.advanceTimersByTimeAsync(AFTER_SUBMIT_MS);
    await done;
    expect(r.job()).toMatchObject({ phase: 'failed', error: { code: 'library_full' } });
    expect(errorMessage(r.job()!.error!, en)).toBe(en.errors.library_full);
    const after = r.stored.get('d1')!;
    expect(after.assessments).toBe(before.assessments);
    expect(after.content).toBe(before.content);
    expect(after.pending).toBeNull();
    expect(r.ready).toEqual([]);
  });

  it('stores a result that keeps the library within its limits', async () => {
    const r = rig([{ id: 'd1' }], LIBRARY_LIMITS);
    r.reply(ok({ data: { id: 'A1', status: 'queued' } }), ok({ data: { id: 'A1', status: 'done', result: RESULT } }));
    const done = start(r);
    await vi.advanceTimersByTimeAsync(AFTER_SUBMIT_MS);
    await done;
    expect(r.job()).toMatchObject({ phase: 'done', assessmentId: 'A1' });
  });

  it.each([
    ['{"a":[1,{"b":"[[[{{"}]}', 3],
    ['"\\"', 0],
    ['[["\\"],[]]', 2],
  ])('measures how deeply %s nests', (text, depth) => {
    expect(jsonDepth(text)).toBe(depth);
  });

  it('fails at once on a code that is not retried, and without a centre connection', async () => {
    const r = rig([{ id: 'd1' }, { id: 'd2' }]);
    r.reply(ok({ code: 'text_too_short' }, 422));
    await start(r);
    expect(r.job()).toMatchObject({ phase: 'failed', error: { code: 'text_too_short', status: 422 } });
    r.disconnect();
    await start(r, { docId: 'd2' });
    expect(r.job('d2')).toMatchObject({ phase: 'failed', error: { code: 'access_refused', status: 401 } });
    expect(r.calls).toHaveLength(1);
  });

  it('tells how many loops run as each starts and once each has ended, however it ends', async () => {
    const r = rig([{ id: 'd1' }, { id: 'd2' }]);
    let answer: (a: CentreAnswer) => void = () => undefined;
    r.reply(() => new Promise<CentreAnswer>((done) => (answer = done)));
    const first = start(r);
    await vi.advanceTimersByTimeAsync(0);
    r.reply(ok({ code: 'text_too_short' }, 422));
    const second = start(r, { docId: 'd2' });
    expect(r.loops).toEqual([1, 2]);
    await second;
    expect(r.loops).toEqual([1, 2, 1]);
    r.stored.delete('d1');
    answer({ status: 200, body: { id: 'A1', status: 'queued' } });
    await vi.advanceTimersByTimeAsync(AFTER_SUBMIT_MS);
    await first;
    expect(r.loops).toEqual([1, 2, 1, 0]);
  });

  it('ends at the next pass when the draft is deleted while a request is in flight', async () => {
    const r = rig([{ id: 'd1' }]);
    let answer: (a: CentreAnswer) => void = () => undefined;
    r.reply(() => new Promise<CentreAnswer>((done) => (answer = done)));
    const done = start(r);
    await vi.advanceTimersByTimeAsync(0);
    r.stored.delete('d1');
    answer({ status: 200, body: { id: 'A1', status: 'queued' } });
    await vi.advanceTimersByTimeAsync(AFTER_SUBMIT_MS);
    await done;
    expect(r.job()).toBeUndefined();
    expect(r.calls).toHaveLength(1);
    expect(r.looping()).toBe(false);
  });

  it('runs one loop per document however often it is started', async () => {
    const r = rig([{ id: 'd1' }]);
    void start(r);
    void start(r);
    await vi.advanceTimersByTimeAsync(0);
    expect(r.calls).toHaveLength(1);
    expect(r.looping()).toBe(true);
  });
});

describe('resuming after a restart', () => {
  const pending = (extra: Partial<PendingRequest>): PendingRequest => ({
    clientRef: 'kept-ref',
    mode: 'quick',
    exam: 'cefr',
    task: 'essay',
    feedbackLanguage: 'ru',
    prompt: '',
    text: 'Kept text.',
    wordCount: 2,
    startedAt: T0 - 60_000,
    ...extra,
  });

  it('polls a job that was already submitted, without a second submit', async () => {
    const r = rig([{ id: 'd1', pending: { ...pending({ id: 'A7' }) } }, { id: 'd2' }]);
    r.reply(ok({ id: 'A7', status: 'queued', position: 1 }));
    r.runner.resumeAssessments();
    expect(r.job()).toMatchObject({ mode: 'quick', phase: 'queued', startedAt: T0 - 60_000, background: true });
    expect(r.job('d2')).toBeUndefined();
    await vi.advanceTimersByTimeAsync(0);
    expect(r.calls.map((c) => `${c.method} ${c.url}`)).toEqual([`GET ${BASE}public/apps/writer/assessments/A7/`]);
    // A minute old: the pace is already 2.5 s.
    await vi.advanceTimersByTimeAsync(2499);
    expect(r.calls).toHaveLength(1);
    await vi.advanceTimersByTimeAsync(1);
    expect(r.calls).toHaveLength(2);
  });

  it('submits again with the same reference a job that never reached the centre', async () => {
    const r = rig([{ id: 'd1', pending: { ...pending({}) } }]);
    r.reply(ok({ id: 'A8', status: 'queued' }));
    r.runner.resumeAssessments();
    expect(r.job()).toMatchObject({ phase: 'submitting', background: true });
    await vi.advanceTimersByTimeAsync(0);
    expect(r.calls[0]).toMatchObject({ method: 'POST', options: { idempotency: 'kept-ref', body: { client_ref: 'kept-ref', mode: 'quick' } } });
  });
});

describe('job records', () => {
  it('dismisses only finished jobs and sends any job to the background', async () => {
    const r = rig([{ id: 'd1' }]);
    r.reply(ok({ code: 'refused' }, 400));
    void start(r);
    r.runner.dismissAssessment('d1');
    expect(r.job()?.phase).toBe('submitting');
    r.runner.sendToBackground('d1');
    expect(r.job()?.background).toBe(true);
    await vi.advanceTimersByTimeAsync(0);
    expect(r.job()?.phase).toBe('failed');
    r.runner.dismissAssessment('d1');
    expect(r.job()).toBeUndefined();
    r.runner.sendToBackground('d1');
    expect(r.job()).toBeUndefined();
  });

  it('leaves out minutes and a time limit that are not known', async () => {
    const r = rig([{ id: 'd1', exam: 'free', task: 'free', timerMinutes: 0 }]);
    void start(r, { exam: 'free', task: 'free' });
    await vi.advanceTimersByTimeAsync(0);
    const body = r.calls[0]?.options.body as Record<string, unknown>;
    expect(body).not.toHaveProperty('minutes_used');
    expect(body).not.toHaveProperty('time_limit_minutes');
  });
});

it.each([
  [0, 1500],
  [29_999, 1500],
  [30_000, 2500],
  [119_999, 2500],
  [120_000, 5000],
])('polls %i ms into a job every %i ms', (since, ms) => {
  expect(pollDelayMs(since)).toBe(ms);
});

it('backs off 2 s more per retry up to 30 s', () => {
  expect([1, 2, 14, 15, 16, 100].map(backoffMs)).toEqual([2000, 4000, 28000, 30000, 30000, 30000]);
});


