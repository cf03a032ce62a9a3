import assert from 'node:assert/strict';
import { request as httpRequest } from 'node:http';
import { after, before, beforeEach, describe, test } from 'node:test';
import { assessmentRequest, DEMO_TOKEN, manualClock, startSim } from '../harness.mjs';
import { parseFaults } from '../src/faults.mjs';

const noCode = (json) => json && !('code' in json) && !(json.error && typeof json.error === 'object');

// Each switch that replaces the answer, with what the app must be able to read from it.
const ANSWERS = [
  { written: 'unauthorized', status: 401, check: (r) => assert.ok(noCode(r.json)) },
  { written: 'html-404', status: 404, check: (r) => assert.ok(r.json === null && /^text\/html/.test(r.headers.get('content-type'))) },
  { written: 'rate-limited:7', status: 429, check: (r) => assert.ok(r.headers.get('retry-after') === '7' && noCode(r.json)) },
  { written: 'server-error', status: 500, check: (r) => assert.ok(noCode(r.json)) },
  { written: 'server-error:503', status: 503, check: (r) => assert.ok(r.json === null && r.text.includes('<html>')) },
  { written: 'server-error:502,body=empty', status: 502, check: (r) => assert.equal(r.bytes.length, 0) },
  { written: 'error-code:feature_disabled', status: 403, check: (r) => assert.equal(r.json.code, 'feature_disabled') },
  { written: 'error-code:refused,status=200', status: 200, check: (r) => assert.ok(r.json.success === false && r.json.code === 'refused') },
  { written: 'text-too-short', status: 400, op: 'submit', check: (r) => assert.deepEqual([r.json.code, r.json.errors.minimum_words, r.json.errors.word_count], ['text_too_short', 250, 26]) },
  { written: 'text-too-short:300', status: 400, op: 'submit', check: (r) => assert.equal(r.json.errors.minimum_words, 300) },
  {
    written: 'limit-reached:5',
    status: 429,
    op: 'submit',
    check: (r) => {
      assert.equal(r.json.code, 'assessment_limit_reached');
      assert.equal(r.json.errors.limit, 5);
      assert.ok(!Number.isNaN(Date.parse(r.json.errors.resets_at)));
    },
  },
  { written: 'limit-reached,resets_at=tomorrow morning', status: 429, op: 'submit', check: (r) => assert.equal(r.json.errors.resets_at, 'tomorrow morning') },
  { written: 'not-json', status: 200, check: (r) => assert.ok(r.json === null && r.text.startsWith('{')) },
  { written: 'not-json:html', status: 200, check: (r) => assert.ok(r.json === null && r.text.includes('<html>')) },
  { written: 'empty-body', status: 200, check: (r) => assert.equal(r.bytes.length, 0) },
  { written: 'success-false', status: 200, check: (r) => assert.ok(r.json.success === false && noCode(r.json)) },
];

describe('switches that replace the answer', () => {
  let centre;
  before(async () => {
    centre = await startSim({ settings: { queueAhead: 0 } });
  });
  beforeEach(() => centre.admin('POST', 'reset'));
  after(() => centre.close());

  const send = (op, opts) => (op === 'submit' ? centre.submit(assessmentRequest(), opts) : centre.history(20, opts));

  for (const { written, status, op = 'history', check } of ANSWERS) {
    test(`${written}, set through /__sim/faults`, async () => {
      assert.equal((await centre.setFaults(written)).status, 200);
      const reply = await send(op);
      assert.equal(reply.status, status);
      check(reply);
    });

    test(`${written}, set for one request by X-Sim-Fault`, async () => {
      const reply = await send(op, { headers: { 'X-Sim-Fault': written } });
      assert.equal(reply.status, status);
      check(reply);
      assert.equal((await send(op)).status < 300, true, 'the next request is answered normally');
    });
  }
});

describe('switches of time and connection', () => {
  test('delay waits the given time before answering', async () => {
    const waited = [];
    const centre = await startSim({ sleep: async (ms) => waited.push(ms) > 0 });
    try {
      await centre.setFaults('delay:1500,on=status; delay:250');
      const reply = await centre.history(20, { headers: { 'X-Sim-Fault': 'delay:40' } });
      assert.equal(reply.status, 200);
      assert.deepEqual(waited, [290]);
    } finally {
      await centre.close();
    }
  });

  test('hang accepts the request and never answers', async () => {
    const centre = await startSim();
    try {
      await centre.setFaults('hang');
      const outcome = rawGet(`${centre.collection}?limit=1`);
      await until(async () => (await centre.admin('GET', 'log?op=history')).json.requests.some((e) => e.outcome === 'hang'));
      await centre.close();
      assert.deepEqual(await outcome, { answered: false });
    } finally {
      await centre.close();
    }
  });

  test('reset drops the connection without an answer', async () => {
    const centre = await startSim();
    try {
      await centre.setFaults('reset');
      assert.deepEqual(await rawGet(`${centre.collection}?limit=1`), { answered: false });
    } finally {
      await centre.close();
    }
  });
});

describe('switches that change the job or the body', () => {
  const clock = manualClock();
  let centre;
  before(async () => {
    centre = await startSim({ now: clock, settings: { queueAhead: 1, queueStepMs: 1000, runMs: 1000 } });
  });
  beforeEach(() => centre.admin('POST', 'reset'));
  after(() => centre.close());

  const finished = async (id) => {
    clock.advance(5000);
    return (await centre.status(id)).json.data;
  };

  test('failed ends the job as failed with the given error_code, or with none', async () => {
    await centre.setFaults('failed:ai_unavailable,times=1; failed,skip=1');
    const withCode = await centre.submit(assessmentRequest());
    const withoutCode = await centre.submit(assessmentRequest());
    assert.equal(withCode.json.data.status, 'queued', 'the failure shows only at the end');
    assert.deepEqual(await finished(withCode.json.data.id), { id: withCode.json.data.id, status: 'failed', position: null, error_code: 'ai_unavailable' });
    assert.deepEqual(await finished(withoutCode.json.data.id), { id: withoutCode.json.data.id, status: 'failed', position: null });
  });

  test('broken-result answers done with a result that is not an object', async () => {
    const { json } = await centre.submit(assessmentRequest());
    const answer = await (async () => {
      clock.advance(5000);
      return (await centre.status(json.data.id, { headers: { 'X-Sim-Fault': 'broken-result' } })).json.data;
    })();
    assert.equal(answer.status, 'done');
    assert.equal(typeof answer.result, 'string');
  });

  const CHARSETS = [
    { written: 'charset', label: 'utf-16le', declared: 'utf-16le' },
    { written: 'charset:utf-16be', label: 'utf-16be', declared: 'utf-16be' },
    { written: 'charset:utf-16le,bom=1,declare=none', label: 'utf-16le', declared: null, bom: [0xff, 0xfe] },
    { written: 'charset:windows-1251', label: 'windows-1251', declared: 'windows-1251' },
    { written: 'charset:iso-8859-1', label: 'iso-8859-1', declared: 'iso-8859-1' },
  ];
  for (const { written, label, declared, bom } of CHARSETS) {
    test(`${written} sends the same JSON in that charset`, async () => {
      const { json } = await centre.submit(assessmentRequest({ feedback_language: label === 'iso-8859-1' ? 'uz' : 'ru' }));
      clock.advance(5000);
      const plain = await centre.status(json.data.id);
      const encoded = await centre.status(json.data.id, { headers: { 'X-Sim-Fault': written } });
      const type = encoded.headers.get('content-type');
      assert.equal(type, declared ? `application/json; charset=${declared}` : 'application/json');
      if (bom) assert.deepEqual([...encoded.bytes.subarray(0, bom.length)], bom);
      assert.notDeepEqual(encoded.bytes, plain.bytes);
      const text = new TextDecoder(label).decode(encoded.bytes);
      assert.deepEqual(JSON.parse(text), plain.json);
    });
  }
});

describe('which requests a switch touches', () => {
  let centre;
  before(async () => {
    centre = await startSim({ settings: { queueAhead: 0 } });
  });
  beforeEach(() => centre.admin('POST', 'reset'));
  after(() => centre.close());

  test('on limits a switch to one operation; times and skip count the requests it matches', async () => {
    await centre.setFaults('server-error:503,on=submit,times=2; html-404,on=status,skip=1,times=1');
    const submits = [];
    for (let i = 0; i < 3; i++) submits.push((await centre.submit(assessmentRequest())).status);
    assert.deepEqual(submits, [503, 503, 201]);
    const { json } = await centre.submit(assessmentRequest());
    const polls = [];
    for (let i = 0; i < 3; i++) polls.push((await centre.status(json.data.id)).status);
    assert.deepEqual(polls, [200, 404, 200]);
    assert.equal((await centre.history()).status, 200);
    assert.deepEqual((await centre.admin('GET', 'faults')).json.faults, []);
  });

  test('POST adds switches, PUT replaces them, DELETE clears them', async () => {
    await centre.admin('POST', 'faults', 'delay:5');
    await centre.admin('POST', 'faults', [{ kind: 'unauthorized', on: 'history' }]);
    assert.deepEqual((await centre.admin('GET', 'faults')).json.faults.map((f) => f.kind), ['delay', 'unauthorized']);
    await centre.admin('PUT', 'faults', { faults: ['empty-body'] });
    assert.deepEqual((await centre.admin('GET', 'faults')).json.faults.map((f) => f.kind), ['empty-body']);
    await centre.admin('DELETE', 'faults');
    assert.deepEqual((await centre.admin('GET', 'faults')).json.faults, []);
  });

  test('a switch that cannot be read is refused, and nothing changes', async () => {
    const bad = ['nope', 'delay:soon', 'hang:3', 'error-code', 'charset:koi8-r', 'delay,on=never', 'delay,times', 'server-error:-1'];
    for (const written of bad) {
      assert.throws(() => parseFaults(written), undefined, written);
      assert.equal((await centre.admin('PUT', 'faults', written)).status, 400, written);
      assert.equal((await centre.history(20, { headers: { 'X-Sim-Fault': written } })).status, 400, written);
    }
    assert.deepEqual((await centre.admin('GET', 'faults')).json.faults, []);
  });
});

describe('limits a centre applies by itself', () => {
  test('too few or too many words, and a daily limit per mode', async () => {
    const centre = await startSim({ settings: { minWords: 10, maxWords: 40, dailyLimit: 1 } });
    try {
      const short = await centre.submit(assessmentRequest({ text: 'Far too short a text.' }));
      assert.equal(short.json.code, 'text_too_short');
      assert.deepEqual(short.json.errors, { word_count: 5, minimum_words: 10 });
      const long = await centre.submit(assessmentRequest({ text: 'word '.repeat(41) }));
      assert.equal(long.status, 413);
      assert.equal(long.json.code, 'text_too_long');
      assert.equal((await centre.submit(assessmentRequest())).status, 201);
      assert.equal((await centre.submit(assessmentRequest({ mode: 'quick' }))).status, 201);
      const over = await centre.submit(assessmentRequest());
      assert.equal(over.json.code, 'assessment_limit_reached');
      assert.equal(over.json.errors.limit, 1);
      assert.ok(Date.parse(over.json.errors.resets_at) > Date.now());
    } finally {
      await centre.close();
    }
  });
});

/** A GET on a fresh connection: {answered: true, status} or {answered: false} when it closes unanswered. */
function rawGet(url) {
  return new Promise((resolve) => {
    const req = httpRequest(url, { agent: false, headers: { Authorization: `Bearer ${DEMO_TOKEN}` } }, (res) => {
      res.resume();
      resolve({ answered: true, status: res.statusCode });
    });
    req.on('error', () => resolve({ answered: false }));
    req.end();
  });
}

async function until(condition) {
  for (let tries = 0; tries < 1000; tries++) {
    if (await condition()) return;
    await new Promise((resolve) => setTimeout(resolve, 5));
  }
  throw new Error('condition never met');
}
