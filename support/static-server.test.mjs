import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { request } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { serve } from './static-server.mjs';

// The path goes to the server as written: fetch() would resolve dot segments first.
function get(url, path) {
  return new Promise((done, fail) => {
    const { hostname, port } = new URL(url);
    request({ hostname, port, path }, (res) => {
      let body = '';
      res.setEncoding('utf8');
      res.on('data', (chunk) => (body += chunk));
      res.on('end', () => done({ status: res.statusCode, type: res.headers['content-type'], body }));
    }).on('error', fail).end();
  });
}

test('the server answers the files of its folder and nothing beside them, and lives through odd requests', async (t) => {
  const root = mkdtempSync(join(tmpdir(), 'lumora-served-'));
  const folder = join(root, 'ui');
  mkdirSync(join(folder, 'assets'), { recursive: true });
  writeFileSync(join(folder, 'index.html'), '<!doctype html><title>page</title>');
  writeFileSync(join(folder, 'assets', 'app.js'), 'export {};');
  // A neighbour whose name begins with the served folder's.
  mkdirSync(join(root, 'ui-private'));
  writeFileSync(join(root, 'ui-private', 'secret.txt'), 'not for the page');
  const server = await serve(folder);
  t.after(async () => {
    await server.close();
    rmSync(root, { recursive: true, force: true });
  });

  const cases = [
    { path: '/', status: 200, type: 'text/html; charset=utf-8', body: '<!doctype html><title>page</title>' },
    { path: '/assets/app.js', status: 200, type: 'text/javascript; charset=utf-8', body: 'export {};' },
    { path: '/blank?seed=1', status: 200, body: '<!doctype html><title>blank</title>' },
    { path: '/missing.js', status: 404 },
    { path: '/..%2fui-private%2fsecret.txt', status: 404 },
    { path: '/assets', status: 404 },
    { path: '/%E0%A4%A', status: 404 },
  ];
  for (const { path, status, type, body } of cases) {
    const answer = await get(server.url, path);
    assert.equal(answer.status, status, path);
    if (type) assert.equal(answer.type, type, path);
    if (body !== undefined) assert.equal(answer.body, body, path);
  }
});
