import { isRecord, normaliseDocument, storedDocument, type Document } from './document';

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
  let list: unknown;
  if (Array.isArray(value)) list = value;
  else if (isRecord(value)) list = value.documents ?? [];
  else throw new Error('not a library');
  if (!Array.isArray(list)) throw new Error('documents is not a list');
  const documents = list.map((entry) => normaliseDocument(entry, now)).filter((doc): doc is Document => doc !== null);
  const activity = isRecord(value) && isRecord(value.activity) ? (value.activity as Activity) : {};
  return { documents, activity };
}

export function serialiseLibrary(library: Library, now: Date = new Date()): string {
  return JSON.stringify({
    format: 'writer.library',
    version: 2,
    savedAt: now.toISOString(),
    documents: library.documents.map((doc) => storedDocument(doc)),
    activity: library.activity,
  });
}
