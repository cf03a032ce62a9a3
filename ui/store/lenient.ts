// Stored and received data is read leniently: a value of the wrong shape is skipped or given a default, never trusted.

/** A JSON object: not null and not a list. */
export function isRecord(value: unknown): value is Record<string, unknown> {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

// Numbers are bounded where they are read: JSON.stringify writes 1e20 as twenty-one digits, which a stored library
// should never hold, and a date past what `Date` can hold is no date. Out of range counts as missing.

/** The furthest instant a `Date` holds, in milliseconds either side of the epoch. */
export const MAX_TIME_MS = 8.64e15;

/** A JSON number or a numeric string; null counts as 0. Anything else, or a number that is not finite, is undefined. */
export function finiteNumber(value: unknown): number | undefined {
  if (value === null) return 0;
  if (typeof value === 'number') return Number.isFinite(value) ? value : undefined;
  if (typeof value === 'string' && value.trim() !== '') {
    const n = Number(value);
    return Number.isFinite(n) ? n : undefined;
  }
  return undefined;
}

/** A count or a duration: a number from 0 to the largest safe integer; else undefined. */
export function safeCount(value: unknown): number | undefined {
  const n = finiteNumber(value);
  // + 0 turns -0 into 0.
  return n !== undefined && n >= 0 && n <= Number.MAX_SAFE_INTEGER ? n + 0 : undefined;
}

/** Milliseconds since the epoch that a `Date` can hold; else undefined. */
export function epochMs(value: unknown): number | undefined {
  const n = finiteNumber(value);
  return n !== undefined && Math.abs(n) <= MAX_TIME_MS ? n + 0 : undefined;
}

/** A number on a scale from 0 to `max`; else undefined. */
export function onScale(value: number, max: number): number | undefined {
  return Number.isFinite(value) && value >= 0 && value <= max ? value + 0 : undefined;
}

/**
 * A copy of a JSON value with `leaf` applied to every text, number and boolean and `key` to every key; the parts
 * where nothing changed are shared with the original.
 */
export function mapJson<T>(value: T, leaf: (value: unknown) => unknown, key: (name: string) => string = (name) => name): T {
  if (Array.isArray(value)) {
    let changed = false;
    const out = value.map((item: unknown) => {
      const next = mapJson(item, leaf, key);
      if (next !== item) changed = true;
      return next;
    });
    return (changed ? out : value) as T;
  }
  if (isRecord(value)) {
    let changed = false;
    const entries = Object.entries(value).map(([name, item]): [string, unknown] => {
      const nextName = key(name);
      const next = mapJson(item, leaf, key);
      if (nextName !== name || next !== item) changed = true;
      return [nextName, next];
    });
    // fromEntries defines every key as data, a "__proto__" key included.
    return (changed ? Object.fromEntries(entries) : value) as T;
  }
  return (value === null ? value : leaf(value)) as T;
}

/**
 * A value kept as it was stored or sent, with every number that is not a safe integer's size (or not finite) made
 * null, as a missing value would be. Parts without such a number are shared.
 */
export function boundedJson<T>(value: T): T {
  return mapJson(value, (leaf) =>
    typeof leaf === 'number' && !(Number.isFinite(leaf) && Math.abs(leaf) <= Number.MAX_SAFE_INTEGER) ? null : leaf,
  );
}
