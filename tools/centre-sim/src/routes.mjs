// One centre request from arrival to answer: route, faults, token check, operation, reply.
import { timingSafeEqual } from 'node:crypto';
import { readBody, parseJson } from './body.mjs';
import { history, status, submit, tooShortDetails } from './centre.mjs';
import { corsHeaders, preflightHeaders } from './cors.mjs';
import { errorReply } from './envelope.mjs';
import { byStage, FaultError, parseFaults } from './faults.mjs';
import { htmlPage, send } from './respond.mjs';

export const API_ROOT = '/api/v1/public/apps/';
const COLLECTION = `${API_ROOT}writer/assessments/`;

/** {op, id} for a centre path, or null. The id is matched before decoding, so it may hold "/". */
export function routeOf(method, rawPath) {
  if (rawPath === COLLECTION) return { op: method === 'POST' ? 'submit' : method === 'GET' ? 'history' : 'not-allowed' };
  if (rawPath.startsWith(COLLECTION) && rawPath.endsWith('/')) {
    const segment = rawPath.slice(COLLECTION.length, -1);
    if (segment && !segment.includes('/')) {
      const id = safeDecode(segment);
      if (id !== null) return { op: method === 'GET' ? 'status' : 'not-allowed', id };
    }
  }
  return null;
}

function safeDecode(segment) {
  try {
    return decodeURIComponent(segment);
  } catch {
    return null;
  }
}

export async function handleCentre(state, req, res) {
  const [rawPath, rawQuery = ''] = req.url.split('?');
  const cors = corsHeaders(req, state.settings.allowOrigins);
  if (req.method === 'OPTIONS') return send(res, { status: 204, headers: preflightHeaders(req, state.settings.allowOrigins) });

  const route = routeOf(req.method, rawPath);
  const op = route?.op ?? 'other';
  const entry = state.log.begin({ method: req.method, path: rawPath, op });
  const read = req.method === 'POST' ? await readBody(req) : { text: '' };
  const body = read.text ? parseJson(read.text) : { value: undefined };
  const idempotencyKey = req.headers['idempotency-key'] ?? null;
  if (op === 'submit') Object.assign(entry, { client_ref: body.value?.client_ref, idempotency_key: idempotencyKey });

  let faults;
  try {
    faults = collectFaults(state, req, op);
  } catch (error) {
    if (!(error instanceof FaultError)) throw error;
    send(res, { status: 400, text: `X-Sim-Fault: ${error.message}\n` }, { cors });
    return state.log.end(entry, 400, 'bad-fault-header');
  }
  entry.faults = faults.list.map((f) => f.kind);
  const stages = byStage(faults.list);

  if (stages.delayMs > 0 && !(await state.sleep(stages.delayMs))) return state.log.end(entry, null, 'closed');
  if (stages.transport?.kind === 'hang') {
    state.hung.add(res);
    res.on('close', () => state.hung.delete(res));
    return state.log.end(entry, null, 'hang');
  }
  if (stages.transport?.kind === 'reset') {
    req.socket.destroy();
    return state.log.end(entry, null, 'reset');
  }

  const { reply, log } = stages.answer
    ? { reply: faultReply(state, stages.answer, body.value), log: { outcome: `fault:${stages.answer.kind}` } }
    : answer(state, req, { route, op, body, read, idempotencyKey, query: new URLSearchParams(rawQuery), stages });
  send(res, reply, { cors, charset: stages.charset });
  const { outcome, ...extra } = log;
  state.log.end(entry, reply.status, outcome, extra);
}

function collectFaults(state, req, op) {
  const header = req.headers['x-sim-fault'];
  const once = header ? parseFaults(header).filter((f) => f.on === 'any' || f.on === op) : [];
  return { list: [...once, ...(op === 'other' ? [] : state.faults.take(op))] };
}

function answer(state, req, { route, op, body, read, idempotencyKey, query, stages }) {
  const { settings } = state;
  if (!route) return { reply: notFound(), log: { outcome: 'no-such-path' } };
  if (op === 'not-allowed') return { reply: { status: 405, json: { detail: 'Method not allowed.' }, headers: { Allow: route.id ? 'GET' : 'GET, POST' } }, log: { outcome: 'method' } };
  const owner = ownerOf(state.tokens, req.headers.authorization);
  if (!owner) return { reply: errorReply(settings, 'access_refused'), log: { outcome: 'refused' } };
  if (read.tooLarge) return { reply: errorReply(settings, 'text_too_long', { message: 'The request body is too large.' }), log: { outcome: 'too-large' } };
  if (body.invalid) return { reply: errorReply(settings, 'validation_error', { details: { body: 'Not valid JSON.' } }), log: { outcome: 'invalid' } };
  if (op === 'submit') return submit(state, { owner, body: body.value, idempotencyKey, faults: stages });
  if (op === 'status') return status(state, { owner, id: route.id, faults: stages });
  return history(state, { owner, query });
}

/** The student a Bearer token belongs to, or null. */
function ownerOf(tokens, authorization) {
  const match = /^Bearer[ ]+(\S+)$/i.exec(authorization ?? '');
  if (!match) return null;
  const given = Buffer.from(match[1]);
  return tokens.find((token) => {
    const known = Buffer.from(token);
    return known.length === given.length && timingSafeEqual(known, given);
  }) ?? null;
}

function notFound() {
  return { status: 404, html: htmlPage('Not Found', 'The requested resource was not found on this server.') };
}

function faultReply(state, fault, body) {
  const { settings } = state;
  switch (fault.kind) {
    case 'unauthorized':
      return { status: 401, json: { detail: 'Invalid token.' }, headers: { 'WWW-Authenticate': 'Bearer' } };
    case 'html-404':
      return notFound();
    case 'rate-limited':
      return { status: 429, json: { detail: `Request was throttled. Expected available in ${fault.retry_after} seconds.` }, headers: { 'Retry-After': String(fault.retry_after) } };
    case 'server-error':
      return serverError(fault);
    case 'error-code':
      return errorReply(settings, fault.code, { status: fault.status, ...(fault.message && { message: fault.message }) });
    case 'text-too-short':
      return errorReply(settings, 'text_too_short', { details: tooShortDetails(body, fault.minimum) });
    case 'limit-reached': {
      const resets = fault.resets_at ?? new Date(new Date(state.now()).setUTCHours(24, 0, 0, 0)).toISOString();
      return errorReply(settings, 'assessment_limit_reached', { details: { limit: fault.limit, resets_at: resets } });
    }
    case 'not-json':
      return notJson(fault);
    case 'empty-body':
      return { status: fault.status };
    case 'success-false':
      return { status: 200, json: { success: false, message: 'The request could not be completed.' } };
    default:
      throw new Error(`No answer for fault ${fault.kind}`);
  }
}

function serverError(fault) {
  const body = fault.body ?? (fault.status === 500 ? 'json' : 'html');
  if (body === 'empty') return { status: fault.status };
  if (body === 'json') return { status: fault.status, json: { detail: 'A server error occurred.' } };
  return { status: fault.status, html: htmlPage(`${fault.status} Server Error`, 'The upstream server is not responding.') };
}

function notJson(fault) {
  if (fault.body === 'html') return { status: fault.status, html: htmlPage('Welcome', 'Please sign in to the network to continue.') };
  if (fault.body === 'text') return { status: fault.status, text: 'OK' };
  // Cut off mid-object, as a proxy that drops the connection's tail would leave it.
  return { status: fault.status, text: '{"success": true, "data": {"id": "as_', type: 'application/json' };
}
