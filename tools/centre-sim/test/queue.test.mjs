import assert from 'node:assert/strict';
import { test } from 'node:test';
import { assessmentRequest, manualClock, startSim } from '../harness.mjs';

const stateOf = ({ json }) => (json.data.status === 'queued' ? `queued ${json.data.position}` : json.data.status);

test('a job moves up the queue one place per step, runs, then is done', async () => {
  const clock = manualClock();
  const centre = await startSim({ now: clock, settings: { queueAhead: 3, queueStepMs: 2000, runMs: 5000 } });
  try {
    const { json } = await centre.submit(assessmentRequest());
    const timeline = [];
    for (const wait of [0, 1999, 1, 2000, 2000, 4999, 1]) {
      clock.advance(wait);
      timeline.push(stateOf(await centre.status(json.data.id)));
    }
    assert.deepEqual(timeline, ['queued 3', 'queued 3', 'queued 2', 'queued 1', 'running', 'running', 'done']);
  } finally {
    await centre.close();
  }
});

test('a quick check runs in half the time of a full assessment', async () => {
  const clock = manualClock();
  const centre = await startSim({ now: clock, settings: { queueAhead: 0, runMs: 4000 } });
  try {
    const full = await centre.submit(assessmentRequest());
    const quick = await centre.submit(assessmentRequest({ mode: 'quick' }));
    assert.equal(full.json.data.status, 'running');
    assert.equal(full.json.data.position, null);
    clock.advance(2000);
    assert.equal(stateOf(await centre.status(quick.json.data.id)), 'done');
    assert.equal(stateOf(await centre.status(full.json.data.id)), 'running');
  } finally {
    await centre.close();
  }
});

test('timings changed at run time apply to new jobs, not to those already queued', async () => {
  const clock = manualClock();
  const centre = await startSim({ now: clock, settings: { queueAhead: 5, queueStepMs: 1000, runMs: 1000 } });
  try {
    const early = await centre.submit(assessmentRequest());
    await centre.configure({ queueAhead: 1 });
    const late = await centre.submit(assessmentRequest());
    assert.equal(early.json.data.position, 5);
    assert.equal(late.json.data.position, 1);
    clock.advance(2000);
    assert.equal(stateOf(await centre.status(late.json.data.id)), 'done');
    assert.equal(stateOf(await centre.status(early.json.data.id)), 'queued 3');
  } finally {
    await centre.close();
  }
});

test('on the real clock a job reaches done by polling', async () => {
  const centre = await startSim({ settings: { queueAhead: 2, queueStepMs: 20, runMs: 20 } });
  try {
    const { json } = await centre.submit(assessmentRequest());
    let last;
    for (let polls = 0; polls < 500 && last !== 'done'; polls++) {
      await new Promise((resolve) => setTimeout(resolve, 5));
      last = stateOf(await centre.status(json.data.id));
    }
    assert.equal(last, 'done');
  } finally {
    await centre.close();
  }
});
