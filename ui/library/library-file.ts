import { isRecord } from '../store/lenient';
import { normaliseDocument, storedDocument, type Document } from './document';
import { wellFormedValue } from './well-formed';

export type Activity = Record<string, number>;

export interface Library {
  documents: Document[];
  activity: Activity;
}

export const EMPTY_LIBRARY: Library = { documents: [], activity: {} };

/** Reads every form the library has had; throws when the text is not a library at all. */
export function parseLibrary(text: string | null | undefined, now: number = Date.now()): Library {
  if (!text) return { documents: [], activity: {} };
  const value: unknown = JSON.parse(text);
  // A bare number, text, boolean or null has no documents: an empty library, not a damaged one.
  const list: unknown = Array.isArray(value) ? value : isRecord(value) ? (value.documents ?? []) : [];
  if (!Array.isArray(list)) throw new Error('documents is not a list');
  const documents = list.map((entry) => normaliseDocument(entry, now)).filter((doc): doc is Document => doc !== null);
  const activity = isRecord(value) && isRecord(value.activity) ? readActivity(value.activity) : {};
  return { documents, activity };
}

// Only numbers are kept: a day's gain is added to its entry, and text there would be joined to it instead.
function readActivity(stored: Record<string, unknown>): Activity {
  const activity: Activity = {};
  for (const [day, words] of Object.entries(stored)) {
    if (typeof words === 'number' && Number.isFinite(words)) activity[day] = words;
  }
  return activity;
}

export function serialiseLibrary(library: Library, now: Date = new Date()): string {
  return JSON.stringify(
    wellFormedValue({
      format: 'writer.library',
      version: 2,
      savedAt: now.toISOString(),
      documents: library.documents.map((doc) => storedDocument(doc)),
      activity: library.activity,
    }),
  );
}
