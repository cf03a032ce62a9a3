import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { once } from 'node:events';
import { test } from 'node:test';
import { assessmentRequest, payloadOf } from '../harness.mjs';

const SERVER = new URL('../server.mjs', import.meta.url).pathname;

/** Starts the server as the user would; resolves once it has printed its banner. */
async function startServer(args, env = {}) {
  const child = spawn(process.execPath, [SERVER, '--port', '0', ...args], { env: { ...process.env, ...env }, stdio: ['ignore', 'pipe', 'pipe'] });
  let out = '';
  child.stdout.setEncoding('utf8');
  await new Promise((resolve, reject) => {
    child.stdout.on('data', (chunk) => {
      out += chunk;
      if (/controls: .*\n/.test(out)) resolve();
    });
    child.once('exit', (code) => reject(new Error(`exited with ${code}`)));
  });
  const origin = /listening on (http:\/\/127\.0\.0\.1:\d+)/.exec(out)[1];
  return { child, origin, output: () => out };
}

async function stop(child) {
  child.kill('SIGTERM');
  const [code] = await once(child, 'exit');
  return code;
}

const bearer = (token) => ({ Authorization: `Bearer ${token}`, 'Content-Type': 'application/json' });

test('started from the command line it serves the centre on loopback, with switches from flags', async () => {
  const dir = mkdtempSync(join(tmpdir(), 'centre-sim-'));
  const logFile = join(dir, 'requests.jsonl');
  const { child, origin, output } = await startServer([
    '--token', 'secret-one,secret-two', '--queue-ahead', '1', '--queue-step-ms', '20', '--run-ms', '20',
    '--envelope', 'bare', '--fault', 'server-error:503,on=submit,times=1', '--log-file', logFile,
  ]);
  try {
    assert.match(output(), /LUMORA_CENTRE_URL=http:\/\/127\.0\.0\.1:\d+/);
    assert.doesNotMatch(output(), /secret-one/, 'a given token is not printed');
    const url = `${origin}/api/v1/public/apps/writer/assessments/`;
    const request = assessmentRequest();
    const post = () => fetch(url, { method: 'POST', headers: { ...bearer('secret-two'), 'Idempotency-Key': request.client_ref }, body: JSON.stringify(request) });
    assert.equal((await post()).status, 503);
    const created = await post();
    assert.equal(created.status, 201);
    const { id } = payloadOf(await created.json());
    let answer;
    for (let polls = 0; polls < 500 && answer?.status !== 'done'; polls++) {
      await new Promise((resolve) => setTimeout(resolve, 10));
      answer = await (await fetch(`${url}${id}/`, { headers: bearer('secret-two') })).json();
    }
    assert.equal(answer.status, 'done');
    assert.equal((await fetch(`${url}${id}/`, { headers: bearer('secret-one') })).status, 404, 'another student’s token sees nothing');
    assert.equal(answer.result.overall.scale, 'ielts_band', 'bare envelope: the payload is the body');
    assert.equal((await fetch(url, { headers: bearer('lumora-demo-token') })).status, 401, 'the demo token is off when tokens are given');
  } finally {
    assert.equal(await stop(child), 0);
  }
  const lines = readFileSync(logFile, 'utf8').trim().split('\n').map((l) => JSON.parse(l));
  assert.deepEqual(lines.filter((l) => l.op === 'submit').map((l) => [l.status, l.outcome]), [[503, 'fault:server-error'], [201, 'new']]);
  assert.equal(readFileSync(logFile, 'utf8').includes('secret-'), false);
  rmSync(dir, { recursive: true });
});

test('the token can come from the environment; the demo token is the default', async () => {
  for (const [env, token] of [[{ CENTRE_SIM_TOKEN: 'from-env' }, 'from-env'], [{ CENTRE_SIM_TOKEN: '', LUMORA_CENTRE_TOKEN: '' }, 'lumora-demo-token']]) {
    const { child, origin, output } = await startServer(['--quiet'], env);
    try {
      const reply = await fetch(`${origin}/api/v1/public/apps/writer/assessments/`, { headers: bearer(token) });
      assert.equal(reply.status, 200, JSON.stringify(env));
      if (token === 'lumora-demo-token') assert.match(output(), /token: lumora-demo-token/);
    } finally {
      await stop(child);
    }
  }
});

test('a bad option or switch stops it with a message and status 2', async () => {
  for (const args of [['--port', 'eighty'], ['--fault', 'explode'], ['--envelope', 'paper']]) {
    const child = spawn(process.execPath, [SERVER, ...args], { stdio: ['ignore', 'pipe', 'pipe'] });
    let err = '';
    child.stderr.on('data', (chunk) => {
      err += chunk;
    });
    const [code] = await once(child, 'exit');
    assert.equal(code, 2, args.join(' '));
    assert.match(err, /^centre-sim: /);
  }
});
