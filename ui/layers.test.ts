import { existsSync, readdirSync, readFileSync } from 'node:fs';
import { dirname, join, posix } from 'node:path';
import { fileURLToPath } from 'node:url';
import { describe, expect, it } from 'vitest';

// The interface's layers, from the top. A folder imports only folders on rows below its own; folders on one row
// know nothing of each other. `main.tsx` starts the page and may import anything; `styles/` holds only style sheets.
const LAYERS: readonly (readonly string[])[] = [
  ['app'],
  ['screens'],
  ['writing'],
  ['assessment'],
  ['files'],
  ['library', 'centre'],
  ['kit'],
  ['model'],
  ['prefs'],
  ['i18n'],
  ['bridge'],
  ['store'],
];
const UNLAYERED = ['styles', 'public'];

const UI = dirname(fileURLToPath(import.meta.url));
const SPECIFIER = /(?:^|\n)\s*(?:import|export)\b[^'";]*?from\s+'([^']+)'|\bimport\(\s*'([^']+)'\s*\)|(?:^|\n)\s*import\s+'([^']+)'|\bvi\.mock\(\s*'([^']+)'/g;

function sourceFiles(folder: string): string[] {
  return readdirSync(join(UI, folder), { withFileTypes: true }).flatMap((entry) => {
    const path = folder ? posix.join(folder, entry.name) : entry.name;
    if (entry.isDirectory()) return sourceFiles(path);
    return /\.tsx?$/.test(entry.name) ? [path] : [];
  });
}

/** The ui-relative files a module imports, statically or lazily, type-only imports and mocks included. */
function importsOf(file: string, text = readFileSync(join(UI, file), 'utf8')): string[] {
  const found: string[] = [];
  for (const match of text.matchAll(SPECIFIER)) {
    const specifier = match[1] ?? match[2] ?? match[3] ?? match[4] ?? '';
    if (!specifier.startsWith('.')) continue;
    const target = posix.normalize(posix.join(posix.dirname(file), specifier));
    const candidates = [target, `${target}.ts`, `${target}.tsx`, `${target}/index.ts`];
    found.push(candidates.find((path) => /\.[a-z]+$/.test(path) && existsSync(join(UI, path))) ?? target);
  }
  return found;
}

const folderOf = (path: string): string => (path.includes('/') ? path.slice(0, path.indexOf('/')) : '');
const rowOf = (folder: string): number => LAYERS.findIndex((row) => row.includes(folder));

/** The imports of `file` that reach a folder on its own row or above it. */
function upwardImports(file: string, imports: string[]): string[] {
  const from = folderOf(file);
  if (from === '') return [];
  return imports.filter((target) => {
    const to = folderOf(target);
    return to !== from && !(rowOf(to) > rowOf(from));
  });
}

describe('each layer of the interface imports only the layers below it', () => {
  it('reads every kind of import a module holds', () => {
    const text = [
      "import { a } from '../model/tasks';",
      "import type { B } from '../model/result';",
      "export { c } from './document';",
      "const d = () => import('../files/pdf/build-pdf');",
      "import './library.css';",
      "vi.mock('../kit/toasts');",
      "import { h } from 'preact';",
    ].join('\n');
    expect(importsOf('library/model.ts', text)).toEqual([
      'model/tasks.ts',
      'model/result.ts',
      'library/document.ts',
      'files/pdf/build-pdf.ts',
      'library/library.css',
      'kit/toasts.ts',
    ]);
  });

  it.each([
    ['a screen reads the editor below it', 'screens/home/home-screen.tsx', ['writing/editor/session.ts'], []],
    ['the editor reads a screen above it', 'writing/editor/session.ts', ['screens/home/greeting.ts'], ['screens/home/greeting.ts']],
    ['neighbours on one row know nothing of each other', 'library/model.ts', ['centre/protocol.ts'], ['centre/protocol.ts']],
    ['a folder reads itself', 'kit/modal.tsx', ['kit/focus.ts'], []],
    ['the page start reads anything', 'main.tsx', ['app/app.tsx'], []],
    ['a folder outside the table is above every layer', 'store/store.ts', ['somewhere/new.ts'], ['somewhere/new.ts']],
  ])('%s', (_name, file, imports, upward) => {
    expect(upwardImports(file, imports)).toEqual(upward);
  });

  it('places every folder of the interface in the table', () => {
    const folders = readdirSync(UI, { withFileTypes: true })
      .filter((entry) => entry.isDirectory())
      .map((entry) => entry.name);
    expect(folders.filter((folder) => rowOf(folder) < 0 && !UNLAYERED.includes(folder))).toEqual([]);
  });

  it.each(sourceFiles(''))('%s', (file) => {
    expect(upwardImports(file, importsOf(file))).toEqual([]);
  });
});
