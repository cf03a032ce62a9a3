// @vitest-environment happy-dom
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { afterAll, describe, expect, it } from 'vitest';
import type { Document } from './document';
import { libraryFile } from './library-file';
import { manuscriptText, readManuscript } from './manuscript';

// The host's own well-formedness check, built with the host's tests (make build). Run before this file in make test;
// without it these tests fail rather than skip, since what they guard is that the two sides agree.
const ROOT = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const CHECK = process.env.LUMORA_JSON_CHECK ?? join(ROOT, 'build', 'host', 'host', 'tests', 'lumora_json_check');
const folder = mkdtempSync(join(tmpdir(), 'lumora-json-check-'));
afterAll(() => rmSync(folder, { recursive: true, force: true }));

/** The host check's answer for `text`: 0 accepted, 1 refused. */
function hostCheck(text: string): number {
  expect(existsSync(CHECK), `the host's check is not built at ${CHECK}: run make build first`).toBe(true);
  const file = join(folder, 'library.json');
  writeFileSync(file, text);
  try {
    execFileSync(CHECK, [file], { stdio: ['ignore', 'ignore', 'pipe'] });
    return 0;
  } catch (error) {
    const status = (error as { status?: unknown }).status;
    if (status === 1) return 1;
    throw error;
  }
}

const EXTREMES = [1e21, -1e21, 2 ** 64, -(2 ** 64), 1e20, -1e20, -0, 1e-320, Number.MAX_VALUE, -Number.MIN_VALUE, NaN, Infinity, -Infinity];

function draft(n: number, i: number): Document {
  return {
    id: `d${i}`,
    title: 'Extreme',
    exam: 'free',
    task: 'free',
    prompt: '',
    content: '<p>one two</p>',
    notes: '',
    target: n,
    timerMinutes: n,
    timeSpent: n,
    words: n,
    createdAt: n,
    updatedAt: n,
    assessments: [],
    pending: { submittedAt: n, attempts: [n, { at: n }] },
  };
}

describe('the host accepts every library and manuscript the interface writes', () => {
  it('refuses what is not one JSON value, so its answers mean something', () => {
    expect(hostCheck('{"documents":[')).toBe(1);
    expect(hostCheck('{}{}')).toBe(1);
    expect(hostCheck('{"n":100000000000000000000}')).toBe(0);
  });

  it.each(EXTREMES.map((n) => [String(Object.is(n, -0) ? '-0' : n), n]))('a library holding %s', (_name, n) => {
    const library = { documents: [draft(n, 0), draft(n, 1)], activity: { '2025-01-31': n }, deleted: [{ document: draft(n, 2), deletedAt: 0 }] };
    const text = libraryFile(library, new Date(0)).text();
    expect(hostCheck(text)).toBe(0);
  });

  it.each(['100000000000000000000', '-1e20', '18446744073709551616', '1e21', '-0', '1e-320', '1e400', '-1e400'])(
    'a classmate\'s manuscript holding %s leaves the library savable',
    (n) => {
      const stored = JSON.parse(manuscriptText(draft(0, 0), new Date(0))) as { document: Record<string, unknown> };
      const fields = ['target', 'timerMinutes', 'timeSpent', 'words', 'createdAt', 'updatedAt'];
      let text = JSON.stringify({ ...stored, document: { ...stored.document, ...Object.fromEntries(fields.map((f) => [f, 0])) } });
      for (const field of fields) text = text.replace(`"${field}":0`, `"${field}":${n}`);
      const doc = readManuscript(text, '/home/student/essay.writer', []);
      expect(hostCheck(libraryFile({ documents: [doc], activity: {} }, new Date(0)).text())).toBe(0);
    },
  );

  it('JSON.stringify writes the numbers the check once refused as plain digits', () => {
    // The reason for the cases above: 2^64 up to 1e21 come out as integers wider than 64 bits.
    expect(libraryFile({ documents: [draft(2 ** 64, 0)], activity: {} }, new Date(0)).text()).toContain('18446744073709552000');
  });
});
