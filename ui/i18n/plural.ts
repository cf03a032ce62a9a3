/** A plural entry: one text per plural category of the language; `other` is always there. */
export interface Plural {
  zero?: string;
  one?: string;
  two?: string;
  few?: string;
  many?: string;
  other: string;
}

const CATEGORIES = new Set(['zero', 'one', 'two', 'few', 'many', 'other']);

export function isPlural(value: unknown): value is Plural {
  if (typeof value !== 'object' || value === null || Array.isArray(value)) return false;
  const keys = Object.keys(value);
  return keys.includes('other') && keys.every((key) => CATEGORIES.has(key));
}
