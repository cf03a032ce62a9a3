// Stored and received data is read leniently: a value of the wrong shape is skipped or given a default, never trusted.

/** A JSON object: not null and not a list. */
export function isRecord(value: unknown): value is Record<string, unknown> {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}
