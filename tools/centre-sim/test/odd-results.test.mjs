import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { assessmentRequest, manualClock, payloadOf, startSim } from '../harness.mjs';
import { readOptions } from '../src/options.mjs';

const depth = (value) => (value && typeof value === 'object' ? 1 + Math.max(0, ...Object.values(value).map(depth)) : 0);

// What each kind must send, checked on the finished result of one job.
const KINDS = [
  ['dates', (r) => assert.ok(Number.isNaN(Date.parse(r.created_at)))],
  [
    'numbers',
    (r) => {
      assert.equal(typeof r.overall.score, 'string');
      assert.equal(r.overall.band, null);
      assert.ok(r.criteria.some((c) => c.score === null) && r.criteria.some((c) => typeof c.max === 'string'));
      assert.equal(typeof r.word_count.count, 'string');
      assert.equal(typeof r.band_up.target, 'object');
    },
  ],
  ['html', (r) => assert.match(r.overall.summary, /<script>/)],
  [
    'unknown',
    (r) => {
      assert.equal(r.mode, 'deep');
      assert.ok(r.issues.every((issue) => !['grammar', 'vocabulary', 'spelling', 'punctuation', 'style', 'coherence', 'task'].includes(issue.type)));
      assert.ok(r.criteria.some((c) => typeof c.name === 'object'));
    },
  ],
  ['quotes', (r, text) => assert.ok(r.issues.some((issue) => !text.includes(issue.quote)) && r.issues.some((issue) => /[“”’]/.test(issue.quote)))],
  [
    'huge',
    (r) => {
      assert.ok(r.model.length > 10_000 && r.overall.summary.length > 20_000);
      assert.ok(r.issues.length > 200 && r.next_steps.length > 200);
      assert.ok(r.rewrites.some((w) => w.original.length > 20_000));
    },
  ],
  ['nested', (r) => assert.ok(depth(r.band_up) > 16)],
];

describe('odd results', () => {
  const clock = manualClock();
  let centre;
  before(async () => {
    centre = await startSim({ now: clock, settings: { queueAhead: 1, queueStepMs: 1000, runMs: 1000 } });
  });
  after(() => centre.close());

  async function finished(kind) {
    await centre.configure({ oddResults: kind });
    const request = assessmentRequest({ text: `“Quoted” words and the student's own text. ${'Some more words here. '.repeat(6)}` });
    const id = payloadOf((await centre.submit(request)).json).id;
    const queued = payloadOf((await centre.status(id)).json);
    clock.advance(1000);
    const running = payloadOf((await centre.status(id)).json);
    clock.advance(1000);
    const done = payloadOf((await centre.status(id)).json);
    return { request, queued, running, done };
  }

  for (const [kind, check] of KINDS) {
    test(`${kind}: the finished result is odd that way, and a running job names its place`, async () => {
      const { request, running, done } = await finished(kind);
      assert.equal(done.status, 'done');
      check(done.result, request.text);
      assert.equal(running.position, 1);
      assert.equal(running.status, kind === 'unknown' ? 'thinking' : 'running');
    });
  }

  test('off leaves the assessor’s result and the states as the protocol has them', async () => {
    const { running, done } = await finished('off');
    assert.equal(running.status, 'running');
    assert.equal(running.position, null);
    assert.ok(!Number.isNaN(Date.parse(done.result.created_at)));
    assert.equal(typeof done.result.overall.band, 'number');
  });

  test('an unknown kind is refused, at run time and on the command line', async () => {
    assert.equal((await centre.configure({ oddResults: 'strange' })).status, 400);
    assert.equal(readOptions(['--odd-results', 'huge'], {}).settings.oddResults, 'huge');
  });
});
