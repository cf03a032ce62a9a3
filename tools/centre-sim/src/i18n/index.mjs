// Feedback texts by language: every text in a result is written in the requested language.
import en from './en.mjs';
import ru from './ru.mjs';
import uz from './uz.mjs';

export const LANGUAGES = { en, ru, uz };

/**
 * The text under a dotted key with {placeholders} filled in; a missing key is a bug, so it throws. A text that puts a
 * count before a noun is a plural group, and its form agrees with `vars.n`, the number the noun follows.
 */
export function text(lang, key, vars = {}) {
  const value = lookup(LANGUAGES[lang], key);
  if (isPluralGroup(value) && typeof vars.n === 'number') return fill(pluralForm(lang, value, vars.n), vars);
  if (typeof value !== 'string') throw new Error(`No feedback text ${lang}:${key}`);
  return fill(value, vars);
}

/** The plural form of a text whose key holds {one, few, many, other}. */
export function plural(lang, key, n, vars = {}) {
  return fill(pluralForm(lang, lookup(LANGUAGES[lang], key), n), { ...vars, n });
}

export function isPluralGroup(value) {
  return typeof value === 'object' && value !== null && typeof value.other === 'string';
}

function pluralForm(lang, forms, n) {
  return forms[new Intl.PluralRules(lang).select(n)] ?? forms.other;
}

/** English words from the essay, quoted the language's way and joined into a list. */
export function quotedList(lang, words) {
  const { separator, quote } = LANGUAGES[lang].list;
  return words.map((word) => fill(quote, { word })).join(separator);
}

export function lookup(table, key) {
  return key.split('.').reduce((node, part) => (node == null ? undefined : node[part]), table);
}

function fill(template, vars) {
  return template.replace(/\{(\w+)\}/g, (whole, name) => (name in vars ? String(vars[name]) : whole));
}
