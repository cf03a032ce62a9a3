import { serialiseLibrary, type Library } from './library-file';
import { utf8Length } from '../model/result';
import type { Assessment } from '../model/result';

/** What the host accepts as a library: its size in bytes and how deeply arrays and objects nest. */
export const LIBRARY_LIMITS = { bytes: 26_214_400, depth: 127 } as const;

/** How deeply arrays and objects nest in a JSON text; strings are skipped over. */
export function jsonDepth(text: string): number {
  let depth = 0;
  let deepest = 0;
  let inString = false;
  for (let i = 0; i < text.length; i++) {
    const c = text.charCodeAt(i);
    if (inString) {
      if (c === 0x5c) i++;
      else if (c === 0x22) inString = false;
    } else if (c === 0x22) inString = true;
    else if (c === 0x7b || c === 0x5b) deepest = Math.max(deepest, ++depth);
    else if (c === 0x7d || c === 0x5d) depth--;
  }
  return deepest;
}

/** Whether the library could still be saved with the document's assessments replaced by these. */
export function savableWith(
  library: Library,
  docId: string,
  assessments: Assessment[],
  limits: { bytes: number; depth: number } = LIBRARY_LIMITS,
): boolean {
  const documents = library.documents.map((doc) => (doc.id === docId ? { ...doc, assessments, pending: null } : doc));
  const text = serialiseLibrary({ ...library, documents });
  return utf8Length(text) <= limits.bytes && jsonDepth(text) <= limits.depth;
}
