import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { after, before, describe, test } from 'node:test';
import { assessmentRequest, manualClock, payloadOf, startSim } from '../harness.mjs';

const essay = readFileSync(new URL('./fixtures/technology-essay.txt', import.meta.url), 'utf8');
const STEP = 1000;
const RUN = 4000;

describe('the assessment round trip', () => {
  const clock = manualClock();
  let centre;
  before(async () => {
    centre = await startSim({ now: clock, settings: { queueAhead: 2, queueStepMs: STEP, runMs: RUN } });
  });
  after(() => centre.close());

  const cases = [
    { name: 'IELTS full', request: { exam: 'ielts_academic', task: 'task2' }, criteria: ['task_response', 'coherence_cohesion', 'lexical_resource', 'grammatical_range_accuracy'], max: 9 },
    { name: 'IELTS General letter', request: { exam: 'ielts_general', task: 'task1' }, criteria: ['task_achievement', 'coherence_cohesion', 'lexical_resource', 'grammatical_range_accuracy'], max: 9 },
    { name: 'CEFR full', request: { exam: 'cefr', task: 'essay', feedback_language: 'ru' }, criteria: ['task_fulfilment', 'organisation', 'vocabulary', 'grammar'], max: 10 },
    { name: 'free writing', request: { exam: 'free', task: 'free', feedback_language: 'uz' }, criteria: ['clarity', 'structure', 'vocabulary', 'grammar'], max: 10 },
  ];

  for (const { name, request, criteria, max } of cases) {
    test(`${name}: submit, queued, running, done with a complete result`, async () => {
      const sent = assessmentRequest({ text: essay, word_count: 149, ...request });
      const submitted = await centre.submit(sent);
      assert.equal(submitted.status, 201);
      assert.equal(submitted.json.success, true);
      const { id } = submitted.json.data;
      assert.equal(typeof id, 'string');
      assert.deepEqual(submitted.json.data, { id, status: 'queued', position: 2 });

      const seen = [];
      for (let i = 0; i < 8; i++) {
        const { json } = await centre.status(id);
        seen.push(json.data.status === 'queued' ? `queued ${json.data.position}` : json.data.status);
        if (json.data.status === 'done') break;
        clock.advance(STEP);
      }
      assert.deepEqual(seen, ['queued 2', 'queued 1', 'running', 'running', 'running', 'running', 'done']);

      const { json } = await centre.status(id);
      const result = json.data.result;
      assert.equal(result.exam, request.exam);
      assert.equal(result.task, request.task);
      assert.equal(result.mode, 'full');
      assert.equal(typeof result.model, 'string');
      assert.match(result.created_at, /^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z$/);
      assert.deepEqual(result.criteria.map((c) => c.key), criteria);
      for (const c of result.criteria) {
        assert.equal(c.max, max);
        assert.ok(c.score >= 0 && c.score <= max, `${c.key} ${c.score}`);
        assert.ok(c.name && c.summary);
        assert.ok(Array.isArray(c.strengths) && Array.isArray(c.improvements));
      }
      assert.ok(result.criteria.some((c) => c.strengths.length > 0));
      assert.ok(result.criteria.every((c) => c.improvements.length > 0));
      assert.ok(result.issues.length > 5);
      for (const issue of result.issues) assert.ok(sent.text.includes(issue.quote), issue.quote);
      assert.ok(result.rewrites.length > 0);
      for (const r of result.rewrites) assert.ok(sent.text.includes(r.original) && r.improved !== r.original);
      assert.ok(result.next_steps.length >= 2);
      assert.ok(result.band_up && result.band_up.focus);
      assert.equal(result.word_count.count, 149);
    });
  }

  test('IELTS gives a band on the band scale, CEFR a level with a 0–100 score, free writing a plain score', async () => {
    const overalls = {};
    for (const [exam, task] of [['ielts_academic', 'task2'], ['cefr', 'essay'], ['free', 'free']]) {
      const { json } = await centre.submit(assessmentRequest({ text: essay, exam, task }));
      clock.advance(10 * STEP + RUN);
      overalls[exam] = (await centre.status(json.data.id)).json.data.result;
    }
    const ielts = overalls.ielts_academic.overall;
    assert.equal(ielts.scale, 'ielts_band');
    assert.equal(ielts.band, ielts.score);
    assert.equal(ielts.band * 2, Math.round(ielts.band * 2), 'whole or half band');
    assert.equal(typeof overalls.ielts_academic.band_up.target, 'number');

    const cefr = overalls.cefr.overall;
    assert.equal(cefr.scale, 'cefr');
    assert.match(cefr.level, /^(A1|A2|B1|B2|C1|C2)$/);
    assert.ok(Number.isInteger(cefr.score) && cefr.score >= 0 && cefr.score <= 100);
    assert.equal('band' in cefr, false);
    assert.match(overalls.cefr.band_up.target, /^(A2|B1|B2|C1|C2)$/);

    const free = overalls.free.overall;
    assert.equal(free.scale, 'score');
    assert.equal('level' in free || 'band' in free, false);
  });

  test('a quick check has the overall estimate and the main corrections only', async () => {
    const { json } = await centre.submit(assessmentRequest({ text: essay, mode: 'quick', exam: 'cefr', task: 'essay' }));
    clock.advance(10 * STEP + RUN);
    const result = (await centre.status(json.data.id)).json.data.result;
    assert.equal(result.mode, 'quick');
    assert.ok(result.overall.level);
    assert.ok(result.issues.length > 0 && result.issues.length <= 8);
    for (const absent of ['exam', 'task', 'criteria', 'rewrites', 'next_steps', 'band_up']) assert.equal(absent in result, false, absent);
  });

  test('history lists the student’s assessments newest first, honouring the limit', async () => {
    const first = await centre.submit(assessmentRequest({ mode: 'quick' }));
    clock.advance(1);
    const second = await centre.submit(assessmentRequest());
    const { status, json } = await centre.history(2);
    assert.equal(status, 200);
    const items = json.data.results;
    assert.deepEqual(items.map((i) => i.id), [second.json.data.id, first.json.data.id]);
    assert.deepEqual(Object.keys(items[1]).slice(0, 4), ['id', 'mode', 'status', 'created_at']);
    assert.equal(items[1].mode, 'quick');
    assert.ok(!Number.isNaN(Date.parse(items[0].created_at)));
  });
});

describe('envelope, shapes and errors', () => {
  let centre;
  before(async () => {
    centre = await startSim({ settings: { queueAhead: 0 } });
    await centre.submit(assessmentRequest());
  });
  after(() => centre.close());

  test('history comes in each of the three shapes, in either envelope', async () => {
    const shapes = {
      results: (body) => body.results,
      items: (body) => body.items,
      array: (body) => body,
    };
    for (const envelope of ['wrapped', 'bare']) {
      for (const [historyShape, pick] of Object.entries(shapes)) {
        await centre.configure({ envelope, historyShape });
        const { json } = await centre.history();
        assert.equal(envelope === 'wrapped', json.success === true, `${envelope} ${historyShape}`);
        const list = pick(payloadOf(json));
        assert.ok(Array.isArray(list) && list.length === 1, `${envelope} ${historyShape}`);
      }
    }
    await centre.configure({ envelope: 'wrapped', historyShape: 'results' });
  });

  test('an error names its code in each of the three error styles', async () => {
    const codeOf = {
      code: (b) => b.success === false && b.code,
      object: (b) => b.success === false && b.error.code,
      string: (b) => b.error,
    };
    for (const [errorStyle, read] of Object.entries(codeOf)) {
      await centre.configure({ errorStyle });
      const { status, json } = await centre.status('no-such-id');
      assert.equal(status, 404);
      assert.equal(read(json), 'not_found', errorStyle);
    }
    await centre.configure({ errorStyle: 'code' });
  });

  test('the token is checked: missing, wrong, or with another scheme word is refused', async () => {
    const cases = [
      { token: null },
      { token: 'not-the-token' },
      { token: null, headers: { Authorization: 'Token lumora-demo-token' } },
    ];
    for (const opts of cases) {
      const { status, json } = await centre.history(20, opts);
      assert.equal(status, 401);
      assert.equal(json.code, 'access_refused');
    }
  });

  test('one student cannot read another’s assessment', async () => {
    const other = await startSim({ tokens: ['alice-token', 'bob-token'], settings: { queueAhead: 0 } });
    try {
      const { json } = await other.submit(assessmentRequest(), { token: 'alice-token' });
      assert.equal((await other.status(json.data.id, { token: 'alice-token' })).status, 200);
      const asBob = await other.status(json.data.id, { token: 'bob-token' });
      assert.equal(asBob.status, 404);
      assert.equal(asBob.json.code, 'not_found');
      assert.equal((await other.history(20, { token: 'bob-token' })).json.data.results.length, 0);
    } finally {
      await other.close();
    }
  });

  test('a request missing fields or with bad values is a validation_error naming them', async () => {
    const bad = assessmentRequest({ mode: 'slow', task: 'task9', word_count: -1 });
    delete bad.prompt;
    const { status, json } = await centre.submit(bad);
    assert.equal(status, 400);
    assert.equal(json.code, 'validation_error');
    assert.deepEqual(Object.keys(json.errors).sort(), ['mode', 'prompt', 'task', 'word_count']);
    const notJson = await fetch(centre.collection, {
      method: 'POST',
      headers: { Authorization: 'Bearer lumora-demo-token', 'Content-Type': 'application/json' },
      body: '{"client_ref": ',
    });
    assert.equal(notJson.status, 400);
    assert.equal((await notJson.json()).code, 'validation_error');
  });

  test('paths that are not the centre’s answer a 404 HTML page; a wrong method a 405', async () => {
    for (const path of ['/api/v1/', '/api/v1/public/apps/writer/assessments', '/centre/api/v1/public/apps/writer/assessments/']) {
      const { status, headers, json } = await centre.call('GET', `${centre.origin}${path}`);
      assert.equal(status, 404, path);
      assert.match(headers.get('content-type'), /^text\/html/);
      assert.equal(json, null);
    }
    assert.equal((await centre.call('DELETE', centre.collection)).status, 405);
  });

  test('ids are found whatever their style, including ones with "/" and spaces', async () => {
    for (const idStyle of ['text', 'number', 'odd']) {
      await centre.configure({ idStyle });
      const { json } = await centre.submit(assessmentRequest());
      const { id } = json.data;
      assert.equal(typeof id, idStyle === 'number' ? 'number' : 'string');
      const polled = await centre.status(id);
      assert.equal(polled.status, 200, idStyle);
      assert.equal(polled.json.data.id, id);
    }
    await centre.configure({ idStyle: 'text' });
  });

  test('browser preview on a loopback origin may call; another site may not', async () => {
    const preflight = (origin) => fetch(centre.collection, {
      method: 'OPTIONS',
      headers: { Origin: origin, 'Access-Control-Request-Method': 'POST', 'Access-Control-Request-Headers': 'authorization,content-type,idempotency-key' },
    });
    const local = await preflight('http://localhost:5173');
    assert.equal(local.status, 204);
    assert.equal(local.headers.get('access-control-allow-origin'), 'http://localhost:5173');
    assert.match(local.headers.get('access-control-allow-headers'), /Idempotency-Key/);
    const foreign = await preflight('https://example.com');
    assert.equal(foreign.headers.get('access-control-allow-origin'), null);
    const answer = await centre.history(20, { headers: { Origin: 'http://127.0.0.1:4173' } });
    assert.equal(answer.headers.get('access-control-allow-origin'), 'http://127.0.0.1:4173');
  });
});
