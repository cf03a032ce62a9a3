import type { SaveKind } from './types';

// Characters no common file system accepts in a name, and the C0 controls.
const FORBIDDEN = /[<>:"/\\|?*\u0000-\u001f]+/g;

/** The file name a browser download gets for a suggested name. */
export function downloadName(name: string, kind: SaveKind): string {
  const cleaned = name.replace(FORBIDDEN, ' ').replace(/\s+/g, ' ').trim().slice(0, 90);
  return `${cleaned || 'Lumora Writer'}.${kind}`;
}

export const MEDIA_TYPES: Record<SaveKind, string> = {
  writer: 'application/json',
  pdf: 'application/pdf',
  html: 'text/html;charset=utf-8',
  txt: 'text/plain;charset=utf-8',
};
