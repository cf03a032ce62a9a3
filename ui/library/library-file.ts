import type { LibraryFileText, StoredLibrary } from '../bridge/types';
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
export function parseLibrary(stored: StoredLibrary | undefined, now: number = Date.now()): Library {
  if (!stored) return { documents: [], activity: {} };
  const value: unknown = typeof stored === 'string' ? JSON.parse(stored) : stored.value;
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

// Documents are replaced, never changed in place, so a document's stored text can be kept for as long as the
// document object lives: an autosave then writes out only the drafts that changed since the last one.
const storedTexts = new WeakMap<Document, string>();

/** The document as it stands in the library file: well formed, fields in their stored order. */
export function storedDocumentText(doc: Document): string {
  let text = storedTexts.get(doc);
  if (text === undefined) {
    text = JSON.stringify(wellFormedValue(storedDocument(doc)));
    storedTexts.set(doc, text);
  }
  return text;
}

/** The document's stored text as it stands inside a JSON string: escaped, without the quotation marks. */
function quotedDocumentText(doc: Document): string {
  return JSON.stringify(storedDocumentText(doc)).slice(1, -1);
}

const quotedBytes = new WeakMap<Document, Uint8Array>();
const encoder = new TextEncoder();

function quotedDocumentUtf8(doc: Document): Uint8Array {
  let bytes = quotedBytes.get(doc);
  if (bytes === undefined) {
    bytes = encoder.encode(quotedDocumentText(doc));
    quotedBytes.set(doc, bytes);
  }
  return bytes;
}

/**
 * Fills the saved forms of the documents that have none yet, in order, until `budgetMs` has passed (always at least
 * one document). True while some are left: the first save after opening a large library then finds them ready
 * instead of writing them all at once.
 */
export function warmLibraryFile(
  documents: readonly Document[],
  budgetMs: number,
  clock: () => number = () => performance.now(),
): boolean {
  const started = clock();
  let warmed = 0;
  for (const doc of documents) {
    if (quotedBytes.has(doc)) continue;
    if (warmed > 0 && clock() - started >= budgetMs) return true;
    quotedDocumentUtf8(doc);
    warmed += 1;
  }
  return false;
}

const COMMA = encoder.encode(',');

/** The pieces one after another in one array. */
function joined(pieces: Uint8Array[]): Uint8Array {
  let size = 0;
  for (const piece of pieces) size += piece.byteLength;
  const out = new Uint8Array(size);
  let at = 0;
  for (const piece of pieces) {
    out.set(piece, at);
    at += piece.byteLength;
  }
  return out;
}

/**
 * The library file, assembled from each document's own text. It is the text JSON.stringify gives for the whole
 * library made well formed: an object's members and an array's items are written one after another with nothing
 * but a comma between them. Its quoted form is assembled the same way, since quoting escapes character by character
 * and every document's text is well formed.
 */
export function libraryFile(library: Library, now: Date = new Date()): LibraryFileText {
  const head = JSON.stringify({ format: 'writer.library', version: 2, savedAt: now.toISOString() }).slice(0, -1);
  const activity = JSON.stringify(wellFormedValue(library.activity));
  const documents = library.documents;
  const before = `${head},"documents":[`;
  const after = `],"activity":${activity}}`;
  const inner = (text: string) => JSON.stringify(text).slice(1, -1);
  return {
    text: () => `${before}${documents.map(storedDocumentText).join(',')}${after}`,
    quotedUtf8: (start, end) => {
      const pieces: Uint8Array[] = [encoder.encode(`${start}"${inner(before)}`)];
      documents.forEach((doc, i) => {
        if (i > 0) pieces.push(COMMA);
        pieces.push(quotedDocumentUtf8(doc));
      });
      pieces.push(encoder.encode(`${inner(after)}"${end}`));
      return joined(pieces);
    },
  };
}

export function serialiseLibrary(library: Library, now: Date = new Date()): string {
  return libraryFile(library, now).text();
}
