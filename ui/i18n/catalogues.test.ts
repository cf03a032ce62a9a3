import { readFileSync } from 'node:fs';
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
    expect(uz.lang).toEqual({ uz: 'Oʻzbekcha', ru: 'Русский', en: 'English' });
  });

  it('writes Uzbek oʻ, gʻ and the tutuq belgisi with the letters U+02BB and U+02BC, never with quotation marks', () => {
    const splash = /uz: '([^']*)'/.exec(readFileSync('ui/index.html', 'utf8'))?.[1] ?? '';
    const texts: [string, string][] = [
      ...allTexts(uz, '', true),
      ['lang.uz (en)', en.lang.uz],
      ['lang.uz (ru)', ru.lang.uz],
      ['splash hint', splash],
    ];
    expect(splash).toContain('ʻ');
    expect(texts.filter(([, text]) => !uzbekLetters(text)).map(([path, text]) => `${path}: ${text}`)).toEqual([]);
  });

  it.each([
    ['Oʻzbekiston, gʻalaba, maʼno', true],
    ['O‘zbekiston', false],
    ['maʼno va ma’no', false],
    ["o'zbek", false],
    ['o`zbek', false],
    ['aʻb', false],
    ['«Baholash» tugmasini', true],
  ])('the Uzbek letter rule takes %j as %s', (text, ok) => {
    expect(uzbekLetters(text)).toBe(ok);
  });

  it.each([
    ['en', en],
    ['ru', ru],
  ] as const)('%s puts no count before a noun outside a plural entry', (_lang, catalogue) => {
    const bad = allTexts(catalogue).filter(([, text]) => countBeforeNoun(text));
    expect(bad.map(([path, text]) => `${path}: ${text}`)).toEqual([]);
  });

  // Words the glossary keeps out, each with what it names instead, so a fixed text stays fixed.
  it.each([
    ['uz', 'the quick check is «Qisqa baholash»', uz, /tezkor tekshiruv/i, (path: string) => !path.startsWith('checks.') && !path.startsWith('settings.instantChecks') && !path.startsWith('commands.')],
    ['uz', 'a complex sentence is «qoʻshma gap»', uz, /murakkab gap/i, () => true],
    ['uz', 'the app is «dastur»', uz, /\bilova/i, () => true],
    ['uz', 'the letter\'s reader is «xat oluvchi»', uz, /oʻquvchi/i, (path: string) => path.startsWith('checklists.letter')],
    ['uz', 'resetting the timer is «boshiga qaytarish»', uz, /qayta boshlash/i, (path: string) => path.startsWith('editor.timer.')],
    ['uz', 'Task 1 is «Diagramma tavsifi»', uz, /vizual hisobot/i, () => true],
    ['uz', 'the student is «siz»', uz, /\bsen\b|\bsening\b/i, () => true],
    ['uz', 'no suffix stands apart after a number or its unit', uz, /(\d|\}|MB|%) (dan|ga|da|ni|ning|gacha)\b/, () => true],
    ['ru', 'range is «разнообразие»', ru, /диапазон/i, () => true],
    ['ru', 'a topic sentence is «ключевое предложение абзаца»', ru, /главное предложение/i, () => true],
    ['ru', 'the student is «вы»', ru, /\bты\b|\bтебя\b|\bтвой\b/i, () => true],
    ['ru', 'a session is «сессия»', ru, /сессия письма/i, () => true],
  ] as const)('%s: %s', (_lang, _why, catalogue, word, where) => {
    const found = allTexts(catalogue, '', true).filter(([path, text]) => where(path) && word.test(text));
    expect(found.map(([path, text]) => `${path}: ${text}`)).toEqual([]);
  });

  it.each([
    ['uz', uz.assess.quick, 'Qisqa baholash'],
    ['uz', uz.checks.section, 'Tezkor tekshiruv'],
    ['uz', uz.editor.timer.reset, 'Boshiga qaytarish'],
    ['ru', ru.criteria.grammatical_range_accuracy, 'Грамматическое разнообразие и точность'],
    ['uz', uz.window.restore, 'Oynani tiklash'],
    ['ru', ru.window.restore, 'Свернуть в окно'],
  ])('%s names %j by the glossary', (_lang, text, expected) => {
    expect(text).toBe(expected);
  });

  it.each([
    ['В тексте {word_count} слов', true],
    ['Напишите хотя бы {min} слов.', true],
    ['от {n} слов', true],
    ['{count} words', true],
    ['{n}+ words', true],
    ['Слов: {count}', false],
    ['{n} мин чтения', false],
    ['{n} min read', false],
    ['{limit} МБ', false],
    ['Position {n} in the queue', false],
    ['Страница {n} из {total}', false],
    ['{file} opened', false],
  ])('the count rule takes %j as %s', (text, found) => {
    expect(countBeforeNoun(text)).toBe(found);
  });
});

/** Every text of a catalogue that is not a plural entry, with its path; structure records' texts included. */
function allTexts(node: unknown, path = '', withPlurals = false): [string, string][] {
  if (typeof node === 'string') return [[path, node]];
  if (isPlural(node) && !withPlurals) return [];
  if (Array.isArray(node)) return node.flatMap((item, i) => allTexts(item, `${path}[${i}]`, withPlurals));
  if (node && typeof node === 'object') {
    return Object.entries(node).flatMap(([key, value]) => allTexts(value, path ? `${path}.${key}` : key, withPlurals));
  }
  return [];
}

/**
 * Uzbek Latin writes oʻ and gʻ with the turned comma U+02BB and the tutuq belgisi with U+02BC, both letters; the
 * quotation marks U+2018 and U+2019 look alike but break words, search and sorting. The turned comma belongs only
 * after o or g; a straight quote or backtick there is a typist's stand-in.
 */
function uzbekLetters(text: string): boolean {
  return !/\p{Script=Latin}[\u2018\u2019]|[\u2018\u2019]\p{Script=Latin}|[og]['`]|(?<![og])\u02bb/iu.test(text);
}

// Placeholders that stand for a number.
const COUNT = String.raw`\{(?:n|count|min|max|limit|total|minutes|\w+_count|minimum_\w+)\}`;
// Words that may follow a number without agreeing with it: abbreviations and prepositions.
const INVARIANT = ['min', 'мин', 'MB', 'МБ', 'in', 'of', 'из'];

/** A number placeholder followed by a word that must agree with it: such a text belongs in a plural entry. */
function countBeforeNoun(text: string): boolean {
  for (const match of text.matchAll(new RegExp(`${COUNT}\\+?\\s*(\\p{L}+)`, 'gu'))) {
    if (!INVARIANT.includes(match[1] ?? '')) return true;
  }
  return false;
}
