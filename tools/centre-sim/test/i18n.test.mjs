import assert from 'node:assert/strict';
import { test } from 'node:test';
import { LANGUAGES, plural } from '../src/i18n/index.mjs';

function leaves(node, path = []) {
  if (typeof node === 'string') return [[path.join('.'), node]];
  return Object.entries(node).flatMap(([k, v]) => leaves(v, [...path, k]));
}
const placeholders = (text) => [...text.matchAll(/\{(\w+)\}/g)].map((m) => m[1]).sort();
const isPluralGroup = (key) => /\.corrections\.\w+$/.test(key);

test('the three languages have the same texts with the same placeholders', () => {
  const english = new Map(leaves(LANGUAGES.en).filter(([k]) => !isPluralGroup(k)));
  for (const lang of ['ru', 'uz']) {
    const other = new Map(leaves(LANGUAGES[lang]).filter(([k]) => !isPluralGroup(k)));
    assert.deepEqual([...other.keys()].sort(), [...english.keys()].sort(), lang);
    for (const [key, text] of english) assert.deepEqual(placeholders(other.get(key)), placeholders(text), `${lang}:${key}`);
  }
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

test('Uzbek is written with ‘ in o‘ and g‘, never with a straight quote or a modifier letter', () => {
  for (const [key, text] of leaves(LANGUAGES.uz)) {
    const own = text.replace(/“[^”]*”/g, '');
    assert.doesNotMatch(own, /[OoGg]['ʻ`]/, key);
  }
});
