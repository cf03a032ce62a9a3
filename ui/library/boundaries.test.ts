import { readdirSync, readFileSync } from 'node:fs';
import { dirname, join, posix, relative } from 'node:path';
import { fileURLToPath } from 'node:url';
import { describe, expect, it } from 'vitest';

// The library sits under writing and assessment: it may read their data models, never their screens or state.
// A module here must import nothing from the library, the shell or a screen, so that no circle can pass through it.
const LEAF_MODELS = [
  'writing/tasks.ts',
  'writing/stats/words.ts',
  'writing/stats/text.ts',
  'writing/stats/daily-words.ts',
  'assessment/result.ts',
  'assessment/stored.ts',
];

const UI = join(dirname(fileURLToPath(import.meta.url)), '..');
const SOURCE = /\.tsx?$/;
const SPECIFIER = /(?:^|\n)\s*(?:import|export)\b[^'";]*?from\s+'([^']+)'|\bimport\(\s*'([^']+)'\s*\)/g;

function sourceFiles(folder: string): string[] {
  return readdirSync(join(UI, folder), { withFileTypes: true }).flatMap((entry) => {
    const path = posix.join(folder, entry.name);
    if (entry.isDirectory()) return sourceFiles(path);
    return SOURCE.test(entry.name) && !/\.test\.tsx?$/.test(entry.name) ? [path] : [];
  });
}

/** The ui-relative files a module imports, statically or lazily, type-only imports included. */
function importsOf(file: string, text = readFileSync(join(UI, file), 'utf8')): string[] {
  const found: string[] = [];
  for (const match of text.matchAll(SPECIFIER)) {
    const spec = match[1] ?? match[2] ?? '';
    if (!spec.startsWith('.')) continue;
    const target = relative(UI, join(UI, posix.dirname(file), spec)).split('\\').join('/');
    const withExt = ['.ts', '.tsx', '/index.ts'].map((ext) => target + ext).find((path) => sourceExists(path));
    found.push(withExt ?? target);
  }
  return found;
}

function sourceExists(path: string): boolean {
  try {
    readFileSync(join(UI, path));
    return true;
  } catch {
    return false;
  }
}

const inFolders = (path: string, folders: string[]) => folders.some((folder) => path.startsWith(`${folder}/`));

describe('the library reads only the leaf models of writing and assessment', () => {
  it('reads the import statements a module holds', () => {
    const text = [
      "import { a } from '../writing/tasks';",
      "import type { B } from '../assessment/result';",
      "export { c } from './document';",
      "const d = () => import('../assessment/pdf/build-pdf');",
      "import { h } from 'preact';",
    ].join('\n');
    expect(importsOf('library/model.ts', text)).toEqual([
      'writing/tasks.ts',
      'assessment/result.ts',
      'library/document.ts',
      'assessment/pdf/build-pdf.ts',
    ]);
  });

  it.each(sourceFiles('library'))('%s', (file) => {
    const outside = importsOf(file).filter((path) => inFolders(path, ['writing', 'assessment']));
    expect(outside.filter((path) => !LEAF_MODELS.includes(path))).toEqual([]);
  });

  it.each(LEAF_MODELS)('%s is a leaf', (file) => {
    const reached = importsOf(file).filter((path) => inFolders(path, ['writing', 'assessment', 'library', 'shell', 'screens', 'files']));
    expect(reached.filter((path) => !LEAF_MODELS.includes(path))).toEqual([]);
  });
});
