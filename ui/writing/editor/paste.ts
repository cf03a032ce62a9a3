export type PasteInsert = { kind: 'paragraphs'; pieces: string[] } | { kind: 'text'; text: string } | null;

const ESCAPES: Record<string, string> = { '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&#39;' };

export function escapeHtml(text: string): string {
  return text.replace(/[&<>"']/g, (c) => ESCAPES[c] ?? c);
}

/**
 * What a plain-text paste inserts: a paragraph per block of text separated by blank lines, or, for a single block,
 * the text on one line.
 */
export function pasteInsert(clipboard: string): PasteInsert {
  const text = clipboard.replace(/\r\n?/g, '\n');
  if (text === '') return null;
  const pieces = text
    .split(/\n{2,}/)
    .map((piece) => piece.trim())
    .filter((piece) => piece !== '');
  if (pieces.length > 1) {
    return { kind: 'paragraphs', pieces };
  }
  return { kind: 'text', text: text.replace(/\n/g, ' ') };
}

/**
 * The paragraphs' HTML. Pasted into an empty paragraph, the engine replaces that paragraph with the first one, so an
 * empty section passes its label and hint on to it (`keep`) rather than lose them.
 */
export function paragraphsHtml(pieces: readonly string[], keep: Element | null = null): string {
  let first = '<p';
  for (const name of ['data-label', 'data-hint']) {
    const value = keep?.getAttribute(name);
    if (value != null) first += ` ${name}="${escapeHtml(value)}"`;
  }
  return pieces.map((piece, i) => `${i === 0 ? first : '<p'}>${escapeHtml(piece).replace(/\n/g, '<br>')}</p>`).join('');
}
