import assert from 'node:assert/strict';
import { after, before, beforeEach, test } from 'node:test';
import { assessmentRequest, startSim } from '../harness.mjs';

let centre;
before(async () => {
  centre = await startSim();
});
beforeEach(() => centre.admin('POST', 'reset'));
after(() => centre.close());

const submits = async () => (await centre.admin('GET', 'log?op=submit')).json.requests;

test('a repeat of a request returns the same assessment and queues nothing new', async () => {
  const request = assessmentRequest();
  const first = await centre.submit(request);
  const again = await centre.submit(request);
  assert.equal(first.status, 201);
  assert.equal(again.status, 200);
  assert.equal(again.json.data.id, first.json.data.id);
  assert.equal((await centre.admin('GET', 'assessments')).json.assessments.length, 1);
  assert.deepEqual((await submits()).map((e) => e.outcome), ['new', 'repeat']);
});

test('a repeat is recognised by client_ref even under another Idempotency-Key, and by the key alone', async () => {
  const request = assessmentRequest();
  const first = await centre.submit(request);
  const otherKey = await centre.submit(request, { idempotency: 'another-key' });
  assert.equal(otherKey.json.data.id, first.json.data.id);
  const sameKeyOtherRef = await centre.submit({ ...request, client_ref: 'fresh-ref' }, { idempotency: request.client_ref });
  assert.equal(sameKeyOtherRef.json.data.id, first.json.data.id);
});

test('a repeat with another text is refused with client_ref_conflict', async () => {
  const request = assessmentRequest();
  await centre.submit(request);
  const changed = await centre.submit({ ...request, text: `${request.text} One more sentence here.` });
  assert.equal(changed.status, 409);
  assert.equal(changed.json.code, 'client_ref_conflict');
  assert.equal((await centre.admin('GET', 'assessments')).json.assessments.length, 1);
});

test('the same client_ref from another student is a different assessment', async () => {
  const shared = await startSim({ tokens: ['t-one', 't-two'] });
  try {
    const request = assessmentRequest();
    const one = await shared.submit(request, { token: 't-one' });
    const two = await shared.submit({ ...request, text: 'A completely different text, written by another student on another day, which is long enough for the centre to accept and assess without complaint.' }, { token: 't-two' });
    assert.equal(two.status, 201);
    assert.notEqual(two.json.data.id, one.json.data.id);
  } finally {
    await shared.close();
  }
});

test('a submit answered without an id is resubmitted with the same client_ref and gets that same assessment', async () => {
  await centre.setFaults('no-id,times=1');
  const request = assessmentRequest();
  const first = await centre.submit(request);
  assert.equal(first.status, 201);
  assert.equal('id' in first.json.data, false);
  const again = await centre.submit(request);
  assert.equal(again.status, 200);
  const stored = (await centre.admin('GET', 'assessments')).json.assessments;
  assert.equal(stored.length, 1);
  assert.equal(again.json.data.id, stored[0].id);
});

test('the log records each submit with its client_ref and key, never the token', async () => {
  const request = assessmentRequest();
  await centre.submit(request);
  const [entry] = await submits();
  assert.equal(entry.client_ref, request.client_ref);
  assert.equal(entry.idempotency_key, request.client_ref);
  assert.equal(JSON.stringify(entry).includes('lumora-demo-token'), false);
});
