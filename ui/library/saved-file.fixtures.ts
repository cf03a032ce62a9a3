// The host's side of a save of changes, for tests: the pieces' text written as it is, each kept range taken from
// the file before, its bytes checked against their hash.
import { fnv1a32 } from './library-file';

const encoder = new TextEncoder();
const decoder = new TextDecoder();

export function applyChanges(base: string, changes: string): string {
  const bytes = encoder.encode(base);
  const { pieces } = JSON.parse(changes) as { pieces: (string | [number, number, number])[] };
  const out: Uint8Array[] = [];
  for (const piece of pieces) {
    if (typeof piece === 'string') {
      out.push(encoder.encode(piece));
      continue;
    }
    const [offset, length, hash] = piece;
    const kept = bytes.subarray(offset, offset + length);
    if (offset + length > bytes.length || fnv1a32(kept) !== hash) throw 'library_base_changed';
    out.push(kept);
  }
  return out.map((part) => decoder.decode(part)).join('');
}
