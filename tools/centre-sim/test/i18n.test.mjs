import assert from 'node:assert/strict';
import { test } from 'node:test';
import { LANGUAGES, isPluralGroup, plural, text } from '../src/i18n/index.mjs';

/** [key, texts] for every text; a plural group is one leaf with all its forms. */
function leaves(node, path = []) {
  if (typeof node === 'string') return [[path.join('.'), [node]]];
  if (isPluralGroup(node)) return [[path.join('.'), Object.values(node)]];
  return Object.entries(node).flatMap(([k, v]) => leaves(v, [...path, k]));
}
const placeholders = (texts) => [...new Set(texts.flatMap((t) => [...t.matchAll(/\{(\w+)\}/g)].map((m) => m[1])))].sort();
const kind = (node) => (typeof node === 'string' ? 'text' : 'plural');
const at = (lang, key) => key.split('.').reduce((node, part) => node[part], LANGUAGES[lang]);

test('the three languages have the same texts, plural groups and placeholders', () => {
  const english = new Map(leaves(LANGUAGES.en));
  for (const lang of ['ru', 'uz']) {
    const other = new Map(leaves(LANGUAGES[lang]));
    assert.deepEqual([...other.keys()].sort(), [...english.keys()].sort(), lang);
    for (const [key, texts] of english) {
      assert.equal(kind(at(lang, key)), kind(at('en', key)), `${lang}:${key}`);
      assert.deepEqual(placeholders(other.get(key)), placeholders(texts), `${lang}:${key}`);
    }
  }
});

// Placeholders that stand for a number, and words that may follow one without agreeing with it.
const COUNT = /\{(?:n|count|min|max|limit|total|minutes)\}\+?\s*(\p{L}+)/gu;
const INVARIANT = new Set(['in', 'of', 'из']);

test('English and Russian put a count before a noun only inside a plural group', () => {
  for (const lang of ['en', 'ru']) {
    for (const [key, [only, ...more]] of leaves(LANGUAGES[lang])) {
      if (more.length > 0 || isPluralGroup(at(lang, key))) continue;
      const nouns = [...only.matchAll(COUNT)].map((m) => m[1]).filter((word) => !INVARIANT.has(word));
      assert.deepEqual(nouns, [], `${lang}:${key}: ${only}`);
    }
  }
});

test('a count agrees with its noun in Russian: 1, 2, 5, 11, 21 and 54 words', () => {
  const cases = [
    [1, 'В тексте 1 слово, а задание требует не меньше 150; за короткий ответ снижают баллы.'],
    [2, 'В тексте 2 слова, а задание требует не меньше 150; за короткий ответ снижают баллы.'],
    [5, 'В тексте 5 слов, а задание требует не меньше 150; за короткий ответ снижают баллы.'],
    [11, 'В тексте 11 слов, а задание требует не меньше 150; за короткий ответ снижают баллы.'],
    [21, 'В тексте 21 слово, а задание требует не меньше 150; за короткий ответ снижают баллы.'],
    [54, 'В тексте 54 слова, а задание требует не меньше 150; за короткий ответ снижают баллы.'],
  ];
  for (const [n, expected] of cases) assert.equal(text('ru', 'issue.task.under_length', { count: n, min: 150, n }), expected);
  assert.equal(text('ru', 'improve.task.length', { count: 12, min: 21, n: 21 }), 'Напишите не меньше 21 слова; сейчас в тексте 12.');
  assert.equal(text('en', 'next.timed', { minutes: 1, n: 1 }).startsWith('Write another text of this type in 1 minute and'), true);
});

test('counts take the plural form of the language', () => {
  const cases = [
    ['en', 1, '1 correction is marked in your text.'],
    ['en', 5, '5 corrections are marked in your text.'],
    ['ru', 1, 'В тексте отмечено 1 исправление.'],
    ['ru', 3, 'В тексте отмечено 3 исправления.'],
    ['ru', 11, 'В тексте отмечено 11 исправлений.'],
    ['ru', 21, 'В тексте отмечено 21 исправление.'],
    ['uz', 7, 'Matningizda 7 ta tuzatish belgilangan.'],
  ];
  for (const [lang, n, expected] of cases) assert.equal(plural(lang, 'summary.corrections', n), expected);
});

test('Uzbek writes oʻ, gʻ and the tutuq belgisi with the letters U+02BB and U+02BC, never with quotation marks', () => {
  for (const [key, texts] of leaves(LANGUAGES.uz)) {
    for (const text of texts) {
      // English words quoted from the essay keep their own apostrophes.
      const own = text.replace(/“[^”]*”/g, '');
      assert.doesNotMatch(own, /\p{Script=Latin}[\u2018\u2019]|[\u2018\u2019]\p{Script=Latin}|[og]['`]|(?<![og])\u02bb/iu, key);
    }
  }
});

test('Uzbek attaches no suffix to a closing quotation mark', () => {
  for (const [key, texts] of leaves(LANGUAGES.uz)) {
    for (const text of texts) assert.doesNotMatch(text, /[”»](?:\s?(?:dan|ga|da|ni|ning|siz)\b|\p{L})/u, key);
  }
});

test('the feedback keeps to the glossary: the words it keeps out stay out', () => {
  const rules = [
    ['uz', /murakkab gap/i, 'a complex sentence is «qoʻshma gap»'],
    ['uz', /toʻxtalmasdan/i, 'reading without stumbling is «qoqilmasdan»'],
    ['uz', /(?<!grammatik )tuzilmalar(?:da|dan|ni)?\b/i, 'a grammatical structure is «grammatik qurilma»; «tuzilma» is the ready structure'],
    ['uz', /\{min\}[^.]*oʻrniga/i, '«oʻrniga» says "instead of", not "against"'],
    ['ru', /диапазон/i, 'range is «разнообразие» or «набор»'],
  ];
  for (const [lang, word, why] of rules) {
    for (const [key, texts] of leaves(LANGUAGES[lang])) {
      for (const text of texts) assert.doesNotMatch(text, word, `${lang}:${key}: ${why}`);
    }
  }
});
