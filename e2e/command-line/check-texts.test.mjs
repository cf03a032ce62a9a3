// The command-line checker as a corpus script drives it: JSON lines in, one line out for each, in order.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { resolve } from 'node:path';

const ROOT = resolve(import.meta.dirname, '../..');

function checkTexts(lines, dialect = 'british') {
  return new Promise((done, fail) => {
    const child = spawn(process.execPath, ['bench/checks/check-texts.mjs', '--dialect', dialect], { cwd: ROOT });
    let stdout = '';
    let stderr = '';
    child.stdout.on('data', (chunk) => (stdout += chunk));
    child.stderr.on('data', (chunk) => (stderr += chunk));
    child.on('error', fail);
    child.on('close', (code) => done({ code, stderr, out: stdout.split('\n').filter(Boolean).map((line) => JSON.parse(line)) }));
    child.stdin.end(lines.map((l) => (typeof l === 'string' ? l : JSON.stringify(l))).join('\n'));
  });
}

const INPUT = [
  { id: 'marker', text: 'However we went home.' },
  '',
  // Two UTF-16 units before the word: offsets in code points would be one short.
  { id: 'emoji', text: '😀 I recieve letters.' },
  { id: 'comma', text: 'Hello , world.' },
  { id: 'own', text: 'I am agree with you.' },
  { id: 'clean', text: 'The cat sat on the mat.' },
];

test('each line gets its findings, in order, in the documented shape', { timeout: 120000 }, async () => {
  const { code, stderr, out } = await checkTexts(INPUT);
  assert.equal(code, 0, stderr);
  assert.deepEqual(out.map((line) => line.id), ['marker', 'emoji', 'comma', 'own', 'clean']);
  for (const line of out) {
    assert.deepEqual(Object.keys(line).sort(), ['findings', 'id']);
    for (const f of line.findings) {
      assert.deepEqual(Object.keys(f).sort(), ['end', 'kind', 'message', 'rule', 'start', 'suggestions']);
      assert.ok(Number.isInteger(f.start) && f.start < f.end, JSON.stringify(f));
      assert.ok(typeof f.rule === 'string' && f.rule !== '' && typeof f.message === 'string' && !f.message.includes('`'), JSON.stringify(f));
      for (const s of f.suggestions) assert.ok(['replace', 'remove', 'insert_after'].includes(s.kind) && typeof s.text === 'string');
    }
  }
  const byId = Object.fromEntries(out.map((line) => [line.id, line.findings]));
  const text = (id) => INPUT.find((l) => l.id === id).text;
  // Each case: the marked words, the rule, and the first suggestion as it replaces exactly them.
  const cases = [
    ['marker', 'However', 'DiscourseMarkers', { kind: 'insert_after', text: 'However,' }],
    ['emoji', 'recieve', 'SpellCheck', { kind: 'replace', text: 'receive' }],
    ['comma', ' ', 'CommaFixes', { kind: 'remove', text: '' }],
    ['own', 'am agree', 'BeAgree', { kind: 'replace', text: 'agree' }],
  ];
  for (const [id, words, rule, suggestion] of cases) {
    const found = byId[id].find((f) => f.rule === rule);
    assert.ok(found, `${id}: no ${rule} in ${JSON.stringify(byId[id])}`);
    assert.equal(text(id).slice(found.start, found.end), words, id);
    assert.deepEqual(found.suggestions[0], suggestion, id);
  }
  assert.equal(byId.emoji.find((f) => f.rule === 'SpellCheck').start, 5);
  assert.deepEqual(byId.clean, []);
});

test('a line that is not JSON is reported and the rest still checked', { timeout: 120000 }, async () => {
  const { code, stderr, out } = await checkTexts(['{"id": "broken"', { id: 'after', text: 'I ate a apple.' }]);
  assert.equal(code, 1);
  assert.match(stderr, /line 1: not JSON/);
  assert.deepEqual(out.map((line) => [line.id, line.findings.map((f) => f.rule)]), [['after', ['AnA']]]);
});
