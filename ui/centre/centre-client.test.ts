import { describe, expect, it, vi } from 'vitest';
import type { CentreAnswer } from '../bridge/types';
import { centreRequest, history, status, submit, type CentreTransport } from './centre-client';
import type { AssessmentRequest } from './protocol';

const BASE = 'https://centre.example/api/v1/';

function answering(status: number, body: unknown) {
  return vi.fn<CentreTransport>(() => Promise.resolve<CentreAnswer>({ status, body }));
}

describe('the response envelope', () => {
  it.each([
    ['a wrapped payload', 200, { success: true, data: { id: 'a1' } }, { id: 'a1' }],
    ['a bare payload', 201, { id: 'a1', status: 'queued' }, { id: 'a1', status: 'queued' }],
    ['a payload whose data is null', 200, { data: null }, null],
    ['a bare list', 200, [1, 2], [1, 2]],
  ])('accepts %s', async (_, code, body, data) => {
    expect(await centreRequest(answering(code, body), BASE, 'GET', 'x/')).toEqual({ ok: true, data });
  });

  it.each([
    ['2xx with success false and a code', 200, { success: false, code: 'refused', message: 'no' }, 'refused', 'no'],
    ['2xx with success false and no code', 200, { success: false }, 'unknown', ''],
    ['2xx with an empty body', 204, null, 'unknown', ''],
    ['401 without a body', 401, null, 'access_refused', ''],
    ['404 without a body (an HTML page)', 404, null, 'not_a_centre', ''],
    ['404 naming not_found', 404, { code: 'not_found' }, 'not_found', ''],
    ['429', 429, null, 'rate_limited', ''],
    ['500', 500, null, 'server_error', ''],
    ['503 with a detail', 503, { detail: 'down' }, 'server_error', 'down'],
    ['418', 418, {}, 'unknown', ''],
    ['an error object', 400, { error: { code: 'text_too_long', message: 'long' } }, 'text_too_long', 'long'],
    ['an error string', 400, { error: 'validation_error', detail: 'bad' }, 'validation_error', 'bad'],
    ['a code that beats the status', 500, { code: 'ai_unavailable' }, 'ai_unavailable', ''],
  ])('reads %s', async (_, code, body, expected, message) => {
    const result = await centreRequest(answering(code, body), BASE, 'GET', 'x/');
    expect(result).toMatchObject({ ok: false, error: { code: expected, message, status: code } });
  });

  it('keeps the error details for the messages', async () => {
    const body = { code: 'text_too_short', errors: { word_count: 12, minimum_words: 50 } };
    const result = await centreRequest(answering(400, body), BASE, 'POST', 'x/');
    expect(result).toEqual({
      ok: false,
      error: { code: 'text_too_short', message: '', status: 400, details: { word_count: 12, minimum_words: 50 } },
    });
  });

  it.each([
    ['timeout', 'timeout'],
    ['insecure_url', 'insecure_url'],
    ['bad_url', 'bad_url'],
    ['network', 'network'],
    ['Couldn’t resolve host', 'network'],
  ])('turns the transport failure %j into %s with status 0', async (failure, code) => {
    const transport: CentreTransport = () => Promise.reject(failure);
    expect(await centreRequest(transport, BASE, 'GET', 'x/')).toEqual({ ok: false, error: { code, message: '', status: 0 } });
  });

  it('gives a POST without a key a fresh one and a GET none', async () => {
    const transport = answering(200, {});
    await centreRequest(transport, BASE, 'POST', 'a/', { token: 't' });
    await centreRequest(transport, BASE, 'POST', 'a/', { token: 't' });
    await centreRequest(transport, BASE, 'GET', 'a/', { token: 't', idempotency: 'ignored' });
    const keys = transport.mock.calls.map(([, , options]) => options?.idempotency);
    expect(keys[0]).toMatch(/^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/);
    expect(keys[1]).not.toBe(keys[0]);
    expect(keys[2]).toBeNull();
  });
});

describe('the three operations', () => {
  const request: AssessmentRequest = {
    client_ref: 'ref-1',
    mode: 'full',
    exam: 'ielts_academic',
    task: 'task2',
    prompt: '',
    text: 'Some text.',
    word_count: 2,
    feedback_language: 'en',
  };

  it('submits to the assessments endpoint with the reference as key and reads a numeric id as text', async () => {
    const transport = answering(202, { data: { id: 42, status: 'weird', position: 3 } });
    const result = await submit(transport, BASE, 'tok', request);
    expect(transport).toHaveBeenCalledWith('POST', `${BASE}public/apps/writer/assessments/`, {
      token: 'tok',
      body: request,
      idempotency: 'ref-1',
    });
    expect(result).toEqual({ ok: true, data: { id: '42', status: 'queued', position: 3 } });
  });

  it.each([
    [3, 3],
    [1e20, null],
    [2 ** 64, null],
    [0, null],
    [1.5, null],
  ])('reads a queue position of %d as %s', async (sent, position) => {
    const result = await submit(answering(202, { data: { id: 'a', status: 'queued', position: sent } }), BASE, 'tok', request);
    expect(result).toMatchObject({ ok: true, data: { position } });
  });

  it('asks for the status of an id with slashes and spaces percent-encoded', async () => {
    const transport = answering(200, { id: 'a/b c', status: 'done', position: null, result: { overall: {} } });
    const result = await status(transport, BASE, 'tok', 'a/b c');
    expect(transport.mock.calls[0]?.[1]).toBe(`${BASE}public/apps/writer/assessments/a%2Fb%20c/`);
    expect(transport.mock.calls[0]?.[2]).toEqual({ token: 'tok', body: null, idempotency: null });
    expect(result).toEqual({ ok: true, data: { id: 'a/b c', status: 'done', position: null, result: { overall: {} } } });
  });

  it.each([
    ['a bare array', [{ mode: 'full' }]],
    ['an object with results', { results: [{ mode: 'full' }] }],
    ['an object with items', { data: { items: [{ mode: 'full' }] } }],
  ])('reads history from %s', async (_, body) => {
    const transport = answering(200, body);
    expect(await history(transport, BASE, 'tok')).toEqual({ ok: true, data: [{ mode: 'full' }] });
    expect(transport.mock.calls[0]?.[1]).toBe(`${BASE}public/apps/writer/assessments/?limit=20`);
  });

  it('reads history without a list as an empty one', async () => {
    expect(await history(answering(200, { count: 0 }), BASE, 'tok', 5)).toEqual({ ok: true, data: [] });
  });
});
