/** A stored assessment. Its result is read again by the assessment model; until then entries pass through as stored. */
export interface Assessment {
  id: string;
  [field: string]: unknown;
}

export function normaliseAssessments(value: unknown): Assessment[] {
  if (!Array.isArray(value)) return [];
  return value.filter(
    (entry): entry is Assessment =>
      typeof entry === 'object' && entry !== null && typeof (entry as { id?: unknown }).id === 'string',
  );
}
