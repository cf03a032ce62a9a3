import type { LibraryFileText, StoredLibrary } from '../bridge/types';
import { epochMs, isRecord, safeCount } from '../store/lenient';
import { normaliseDocument, storedDocument, type Document } from './document';
import { wellFormedValue } from './well-formed';

export type Activity = Record<string, number>;

/** A draft the student deleted, kept for a while so that it can come back. */
export interface DeletedDraft {
  document: Document;
  deletedAt: number;
}

/** How long a deleted draft is kept before it goes for good. */
export const DELETED_KEEP_MS = 30 * 24 * 60 * 60 * 1000;

export interface Library {
  documents: Document[];
  activity: Activity;
  /** Newest first; absent or empty when nothing was deleted in the last 30 days. */
  deleted?: readonly DeletedDraft[];
}

export const EMPTY_LIBRARY: Library = { documents: [], activity: {} };

/**
 * Reads every form the library has had; throws when the text is not a library at all. The entries it cannot read
 * as drafts are left out of the library and, when `unreadable` is given, added to it as they were stored.
 */
export function parseLibrary(stored: StoredLibrary | undefined, now: number = Date.now(), unreadable?: unknown[]): Library {
  if (!stored) return { documents: [], activity: {} };
  const value: unknown = typeof stored === 'string' ? JSON.parse(stored) : stored.value;
  // A bare number, text, boolean or null has no documents: an empty library, not a damaged one.
  const list: unknown = Array.isArray(value) ? value : isRecord(value) ? (value.documents ?? []) : [];
  if (!Array.isArray(list)) throw new Error('documents is not a list');
  const documents: Document[] = [];
  for (const entry of list) {
    const doc = normaliseDocument(entry, now);
    if (doc) documents.push(doc);
    else unreadable?.push(entry);
  }
  const activity = isRecord(value) && isRecord(value.activity) ? readActivity(value.activity) : {};
  const deleted = isRecord(value) ? readDeleted(value.deleted, now) : [];
  return deleted.length > 0 ? { documents, activity, deleted } : { documents, activity };
}

/** The drafts deleted in the last 30 days; an entry that is not one is dropped, as it only held a deleted draft. */
function readDeleted(stored: unknown, now: number): DeletedDraft[] {
  if (!Array.isArray(stored)) return [];
  const deleted: DeletedDraft[] = [];
  for (const entry of stored) {
    if (!isRecord(entry)) continue;
    const deletedAt = epochMs(entry.deletedAt);
    const document = normaliseDocument(entry.document, now);
    if (deletedAt === undefined || !document || now - deletedAt >= DELETED_KEEP_MS) continue;
    deleted.push({ document, deletedAt });
  }
  return deleted;
}

/** The deleted drafts still kept at `now`. */
export function keptDeleted(library: Library, now: number): readonly DeletedDraft[] {
  const deleted = library.deleted ?? [];
  return deleted.every((entry) => now - entry.deletedAt < DELETED_KEEP_MS)
    ? deleted
    : deleted.filter((entry) => now - entry.deletedAt < DELETED_KEEP_MS);
}

// Only numbers are kept: a day's gain is added to its entry, and text there would be joined to it instead.
function readActivity(stored: Record<string, unknown>): Activity {
  const activity: Activity = {};
  for (const [day, words] of Object.entries(stored)) {
    const count = typeof words === 'number' ? safeCount(words) : undefined;
    if (count !== undefined) activity[day] = count;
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

const encoder = new TextEncoder();

/** A document's stored text as the file holds it: its length in UTF-8 and the FNV-1a hash of those bytes. */
interface Digest {
  bytes: number;
  hash: number;
}

/** FNV-1a, 32 bits, as the host checks a kept range with. */
export function fnv1a32(bytes: Uint8Array): number {
  let hash = 0x811c9dc5;
  for (let i = 0; i < bytes.length; i++) hash = Math.imul(hash ^ bytes[i]!, 0x01000193);
  return hash >>> 0;
}

const digests = new WeakMap<Document, Digest>();

function documentDigest(doc: Document): Digest {
  let digest = digests.get(doc);
  if (digest === undefined) {
    const bytes = encoder.encode(storedDocumentText(doc));
    digest = { bytes: bytes.byteLength, hash: fnv1a32(bytes) };
    digests.set(doc, digest);
  }
  return digest;
}

/**
 * Prepares each document's digest, which a save of changes names it by, in order, until `budgetMs` has passed
 * (always at least one document). True while some are left: the first save after opening a large library then finds
 * them ready instead of reading every draft at once.
 */
export function warmLibraryFile(
  documents: readonly Document[],
  budgetMs: number,
  clock: () => number = () => performance.now(),
): boolean {
  const started = clock();
  let warmed = 0;
  for (const doc of documents) {
    if (digests.has(doc)) continue;
    if (warmed > 0 && clock() - started >= budgetMs) return true;
    documentDigest(doc);
    warmed += 1;
  }
  return false;
}

/**
 * A library file the host holds, as the page wrote or read it: the text before the first document and the
 * documents, in order. Where each document lies in it follows from their digests.
 */
export interface SavedBase {
  readonly before: string;
  readonly documents: readonly Document[];
}

function fileHead(savedAt: string): string {
  return `${JSON.stringify({ format: 'writer.library', version: 2, savedAt }).slice(0, -1)},"documents":[`;
}

/**
 * The file the library was read from, when the host has parsed it and it is this format: if the page writes its
 * documents as they stand there, a save can keep them. The host checks every kept range, so a file written some
 * other way only costs one whole save.
 */
export function loadedBase(stored: StoredLibrary | undefined, library: Library): SavedBase | null {
  if (stored === null || stored === undefined || typeof stored === 'string' || !isRecord(stored.value)) return null;
  const { format, version, savedAt } = stored.value;
  if (format !== 'writer.library' || version !== 2 || typeof savedAt !== 'string') return null;
  return { before: fileHead(savedAt), documents: library.documents };
}

/**
 * The arguments of a save of changes: the new file as pieces, each either text or the [offset, length, hash] of a
 * document kept from `base`. Null when nothing is kept, so a whole save is as cheap.
 */
function changesOf(base: SavedBase, before: string, documents: readonly Document[], after: string): string | null {
  const offsets = new Map<Document, number>();
  let offset = encoder.encode(base.before).byteLength;
  base.documents.forEach((doc, i) => {
    if (i > 0) offset += 1;
    offsets.set(doc, offset);
    offset += documentDigest(doc).bytes;
  });
  const pieces: (string | [number, number, number])[] = [];
  let text = before;
  let kept = 0;
  documents.forEach((doc, i) => {
    if (i > 0) text += ',';
    const at = offsets.get(doc);
    if (at === undefined) {
      text += storedDocumentText(doc);
      return;
    }
    const { bytes, hash } = documentDigest(doc);
    if (text !== '') pieces.push(text);
    pieces.push([at, bytes, hash]);
    text = '';
    kept += 1;
  });
  pieces.push(text + after);
  return kept > 0 ? JSON.stringify({ pieces }) : null;
}

/**
 * The library file, assembled from each document's own text. It is the text JSON.stringify gives for the whole
 * library made well formed: an object's members and an array's items are written one after another with nothing
 * but a comma between them.
 */
export function libraryFile(
  library: Library,
  now: Date = new Date(),
  base: SavedBase | null = null,
): LibraryFileText & { readonly base: SavedBase } {
  const activity = JSON.stringify(wellFormedValue(library.activity));
  const documents = library.documents;
  const before = fileHead(now.toISOString());
  const after = `],"activity":${activity}${deletedMember(library.deleted ?? [])}}`;
  return {
    base: { before, documents },
    text: () => `${before}${documents.map(storedDocumentText).join(',')}${after}`,
    changes: () => (base ? changesOf(base, before, documents, after) : null),
  };
}

// Written only when something was deleted, so a library without deleted drafts is the file it always was.
function deletedMember(deleted: readonly DeletedDraft[]): string {
  if (deleted.length === 0) return '';
  const entries = deleted.map(
    (entry) => `{"deletedAt":${JSON.stringify(entry.deletedAt)},"document":${storedDocumentText(entry.document)}}`,
  );
  return `,"deleted":[${entries.join(',')}]`;
}

export function serialiseLibrary(library: Library, now: Date = new Date()): string {
  return libraryFile(library, now).text();
}
