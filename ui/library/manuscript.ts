import { storedDocument, type Document } from './document';

/** The `.writer` file text: the same text for Save as, the export and the rewrites of a linked file. */
export function manuscriptText(doc: Document, now: Date = new Date()): string {
  return JSON.stringify(
    {
      format: 'writer.manuscript',
      version: 2,
      exportedAt: now.toISOString(),
      document: storedDocument(doc, ['filePath', 'pending']),
    },
    null,
    2,
  );
}
