import { normaliseDocument, storedDocument, type Document } from './document';
import { wellFormedValue } from './well-formed';

/** The `.writer` file text: the same text for Save as, the export and the rewrites of a linked file. */
export function manuscriptText(doc: Document, now: Date = new Date()): string {
  return JSON.stringify(
    wellFormedValue({
      format: 'writer.manuscript',
      version: 2,
      exportedAt: now.toISOString(),
      document: storedDocument(doc, ['filePath', 'pending']),
    }),
    null,
    2,
  );
}

/** The last component of a path split at slashes and backslashes; notices name files by it. */
export function baseName(path: string): string {
  return path.split(/[\\/]/).filter(Boolean).pop() ?? path;
}

/** Only a full path links a document to its file; browser preview hands back bare names. */
export function isLinkablePath(path: string): boolean {
  return /[\\/]/.test(path);
}

// Two files opened within one millisecond must not share an id: the second would replace the first.
function freshFileId(library: readonly Document[], now: number): string {
  const taken = new Set(library.map((doc) => doc.id));
  let time = now;
  while (taken.has(`file-${time.toString(36)}`)) time += 1;
  return `file-${time.toString(36)}`;
}

/** A manuscript as read: its document, and when the file says that document last changed. */
export interface ReadManuscript {
  doc: Document;
  changedAt: number;
}

/** The document of a manuscript read from `path`; the library's own id is kept when the file is already linked. */
export function readManuscript(text: string, path: string, library: readonly Document[], now: number = Date.now()): Document {
  return readManuscriptFile(text, path, library, now).doc;
}

export function readManuscriptFile(
  text: string,
  path: string,
  library: readonly Document[],
  now: number = Date.now(),
): ReadManuscript {
  const value: unknown = JSON.parse(text);
  if (typeof value !== 'object' || value === null) throw new Error('not_a_manuscript');
  const { format, document: stored } = value as { format?: unknown; document?: unknown };
  if (format !== 'writer.manuscript' || typeof stored !== 'object' || stored === null) throw new Error('not_a_manuscript');
  const id = library.find((doc) => doc.filePath === path)?.id ?? freshFileId(library, now);
  const content = (stored as { content?: unknown }).content;
  const doc = normaliseDocument(
    { ...stored, id, content: content === undefined || content === null ? '' : String(content) },
    now,
  );
  if (!doc) throw new Error('not_a_manuscript');
  const changedAt = doc.updatedAt;
  delete doc.filePath;
  delete doc.fileVersion;
  if (isLinkablePath(path)) doc.filePath = path;
  doc.updatedAt = now;
  doc.pending = null;
  return { doc, changedAt };
}
