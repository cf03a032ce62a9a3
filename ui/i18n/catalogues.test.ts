import { describe, expect, it } from 'vitest';
import en from './catalogues/en';
import ru from './catalogues/ru';
import uz from './catalogues/uz';
import { LOCALE_TAGS } from './languages';
import { isPlural } from './plural';

type Leaf = { path: string; kind: string; placeholders: string[]; length?: number; forms?: string[] };

const placeholders = (text: string) => [...text.matchAll(/\{(\w+)\}/g)].map((m) => m[1] ?? '').sort();

/** Flattens a catalogue into its leaves: kind, placeholders and, for lists, their length. */
function leaves(node: unknown, path = ''): Leaf[] {
  if (typeof node === 'string') return [{ path, kind: 'text', placeholders: placeholders(node) }];
  if (isPlural(node)) {
    const forms = Object.keys(node);
    const all = new Set(Object.values(node).flatMap((text) => placeholders(text ?? '')));
    return [{ path, kind: 'plural', placeholders: [...all].sort(), forms }];
  }
  if (Array.isArray(node)) {
    const kind = node.every((item) => typeof item === 'string')
      ? 'list'
      : node.every((item) => Array.isArray(item) && item.length === 2)
        ? 'pairs'
        : 'records';
    const inner = node.flatMap((item, i) => (typeof item === 'string' ? [] : leaves(item, `${path}[${i}]`)));
    const texts = node.filter((item): item is string => typeof item === 'string');
    return [{ path, kind, length: node.length, placeholders: texts.flatMap(placeholders).sort() }, ...inner];
  }
  if (node && typeof node === 'object') {
    return Object.entries(node).flatMap(([key, value]) => leaves(value, path ? `${path}.${key}` : key));
  }
  return [{ path, kind: typeof node, placeholders: [] }];
}

const strip = ({ forms: _forms, ...leaf }: Leaf) => leaf;

describe('the catalogues', () => {
  it.each([
    ['ru', ru],
    ['uz', uz],
  ])('%s has the English tree, leaf kinds, list lengths and placeholders', (_lang, catalogue) => {
    expect(leaves(catalogue).map(strip)).toEqual(leaves(en).map(strip));
  });

  it.each([
    ['en', en],
    ['ru', ru],
    ['uz', uz],
  ] as const)('%s plural entries use only its own plural categories', (lang, catalogue) => {
    const categories = new Intl.PluralRules(LOCALE_TAGS[lang]).resolvedOptions().pluralCategories;
    for (const leaf of leaves(catalogue).filter((l) => l.kind === 'plural')) {
      for (const form of leaf.forms ?? []) expect(categories, `${lang} ${leaf.path}`).toContain(form);
    }
  });

  it('Russian plurals carry one, few and many except the minutes; Uzbek ones only other', () => {
    for (const leaf of leaves(ru).filter((l) => l.kind === 'plural')) {
      const expected = leaf.path === 'common.minutes' ? ['other'] : ['one', 'few', 'many', 'other'];
      expect(leaf.forms, leaf.path).toEqual(expected);
    }
    for (const leaf of leaves(uz).filter((l) => l.kind === 'plural')) expect(leaf.forms, leaf.path).toEqual(['other']);
  });

  it('names the languages the same way in every catalogue', () => {
    expect(ru.lang).toEqual(en.lang);
    expect(uz.lang).toEqual({ uz: 'O‘zbekcha', ru: 'Русский', en: 'English' });
  });

  it('writes Uzbek o‘ and g‘ with the turned comma, never with a straight or modifier apostrophe', () => {
    const texts = JSON.stringify(uz);
    expect(texts).not.toMatch(/[og]['ʻ`]/i);
  });
});
