// Fault switches. A fault is {kind, ...params, on, times, skip}; it is written on the command line,
// in the X-Sim-Fault header or to /__sim/faults as "kind[:arg][,name=value...]", several joined by ";".
import { CHARSETS } from './charsets.mjs';
import { STATUS_OF_CODE } from './envelope.mjs';

const OPS = ['submit', 'status', 'history', 'any'];

// Each kind: the name its ":arg" fills, its defaults, and where it applies unless `on` says otherwise.
export const KINDS = {
  delay: { arg: 'ms', defaults: { ms: 1000 }, stage: 'delay' },
  hang: { stage: 'transport' },
  reset: { stage: 'transport' },
  unauthorized: { stage: 'answer' },
  'html-404': { stage: 'answer' },
  'rate-limited': { arg: 'retry_after', defaults: { retry_after: 30 }, stage: 'answer' },
  'server-error': { arg: 'status', defaults: { status: 500 }, stage: 'answer' },
  'error-code': { arg: 'code', stage: 'answer' },
  'text-too-short': { arg: 'minimum', on: 'submit', stage: 'answer' },
  'limit-reached': { arg: 'limit', defaults: { limit: 3 }, on: 'submit', stage: 'answer' },
  'not-json': { arg: 'body', defaults: { body: 'truncated', status: 200 }, stage: 'answer' },
  'empty-body': { arg: 'status', defaults: { status: 200 }, stage: 'answer' },
  'success-false': { stage: 'answer' },
  failed: { arg: 'code', on: 'submit', stage: 'job' },
  'no-id': { on: 'submit', stage: 'modify' },
  'broken-result': { on: 'status', stage: 'modify' },
  charset: { arg: 'charset', defaults: { charset: 'utf-16le' }, stage: 'modify' },
};

const NUMBER_PARAMS = new Set(['ms', 'retry_after', 'status', 'minimum', 'limit', 'times', 'skip']);

export class FaultError extends Error {}

/** Parses "server-error:503,on=submit,times=2; delay:300" into fault records. */
export function parseFaults(written) {
  return String(written)
    .split(';')
    .map((part) => part.trim())
    .filter(Boolean)
    .map(parseOne);
}

function parseOne(text) {
  const [head, ...pairs] = text.split(',').map((p) => p.trim());
  const colon = head.indexOf(':');
  const kind = colon < 0 ? head : head.slice(0, colon);
  const fault = { kind };
  if (colon >= 0) {
    const arg = KINDS[kind]?.arg;
    if (!arg) throw new FaultError(`Fault "${kind}" takes no argument`);
    fault[arg] = head.slice(colon + 1);
  }
  for (const pair of pairs) {
    const eq = pair.indexOf('=');
    if (eq <= 0) throw new FaultError(`Expected name=value in "${pair}"`);
    fault[pair.slice(0, eq).trim()] = pair.slice(eq + 1).trim();
  }
  return normaliseFault(fault);
}

/** Checks a fault record (from JSON or parsed text) and fills in its defaults. */
export function normaliseFault(input) {
  if (typeof input === 'string') {
    const [one, ...more] = parseFaults(input);
    if (!one || more.length) throw new FaultError('Expected exactly one fault');
    return one;
  }
  if (!input || typeof input !== 'object') throw new FaultError('A fault is an object or a text');
  const def = KINDS[input.kind];
  if (!def) throw new FaultError(`Unknown fault "${input.kind}"; known: ${Object.keys(KINDS).join(', ')}`);
  const fault = { ...def.defaults, on: def.on ?? 'any' };
  for (const [name, value] of Object.entries(input)) {
    fault[name] = NUMBER_PARAMS.has(name) ? toNumber(name, value) : value;
  }
  if (!OPS.includes(fault.on)) throw new FaultError(`"on" is one of ${OPS.join(', ')}`);
  if (fault.kind === 'error-code' && !(typeof fault.code === 'string' && fault.code)) throw new FaultError('error-code needs a code');
  if (fault.kind === 'error-code') fault.status ??= STATUS_OF_CODE[fault.code] ?? 400;
  if (fault.kind === 'charset' && !CHARSETS.includes(String(fault.charset).toLowerCase())) {
    throw new FaultError(`charset is one of ${CHARSETS.join(', ')}`);
  }
  if (fault.kind === 'charset') fault.bom = fault.bom === true || fault.bom === '1' || fault.bom === 'true';
  if (fault.kind === 'failed' && fault.code === '') delete fault.code;
  return fault;
}

function toNumber(name, value) {
  const n = Number(value);
  if (!Number.isInteger(n) || n < 0) throw new FaultError(`${name} must be a whole number, got "${value}"`);
  return n;
}

/** The active faults, consumed as requests match them. */
export class FaultList {
  constructor(faults = []) {
    this.faults = faults.map((f) => ({ ...f }));
  }

  all() {
    return this.faults.map((f) => ({ ...f }));
  }

  replace(faults) {
    this.faults = faults.map((f) => ({ ...f }));
  }

  add(faults) {
    this.faults.push(...faults.map((f) => ({ ...f })));
  }

  /**
   * The faults that apply to one request of operation `op`. Every fault whose `on` matches counts
   * the request: `skip` lets that many pass first, `times` removes the fault after that many.
   */
  take(op) {
    const applied = [];
    for (const fault of this.faults) {
      if (fault.on !== 'any' && fault.on !== op) continue;
      if (fault.skip > 0) {
        fault.skip -= 1;
        continue;
      }
      applied.push({ ...fault });
      if (fault.times !== undefined) fault.times -= 1;
    }
    this.faults = this.faults.filter((f) => f.times === undefined || f.times > 0);
    return applied;
  }
}

/** The faults of one request, grouped by the stage of handling at which each acts. */
export function byStage(faults) {
  const stage = (name) => faults.filter((f) => KINDS[f.kind].stage === name);
  return {
    delayMs: stage('delay').reduce((sum, f) => sum + f.ms, 0),
    transport: stage('transport')[0] ?? null,
    answer: stage('answer')[0] ?? null,
    job: stage('job')[0] ?? null,
    noId: stage('modify').some((f) => f.kind === 'no-id'),
    brokenResult: stage('modify').some((f) => f.kind === 'broken-result'),
    charset: stage('modify').find((f) => f.kind === 'charset') ?? null,
  };
}
