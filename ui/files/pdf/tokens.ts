import type { StyleKey } from './fonts';

/** A piece of styled text; colours are hex strings. */
export interface Token {
  text: string;
  font: StyleKey;
  size: number;
  color: string;
  /** Highlighted in this colour. */
  mark?: string;
  sup?: boolean;
  underline?: boolean;
}

export interface Piece extends Token {
  width: number;
  space: boolean;
}

export interface Line {
  pieces: Piece[];
  width: number;
}

export type Measure = (font: StyleKey, text: string, size: number) => number;

/** A superscript is set at this share of its token's size. */
export const SUP_SCALE = 0.62;

function pieces(tokens: readonly Token[], measure: Measure): Piece[] {
  const out: Piece[] = [];
  for (const token of tokens) {
    const size = token.sup ? token.size * SUP_SCALE : token.size;
    const space: Piece = { ...token, text: ' ', space: true, width: -1 };
    for (const [part] of token.text.matchAll(/\s+|\S+/gu)) {
      if (/^\s/u.test(part)) {
        // Every white-space piece of a token is the same single space.
        if (space.width < 0) space.width = measure(token.font, ' ', size);
        out.push(space);
      } else {
        out.push({ ...token, text: part, space: false, width: measure(token.font, part, size) });
      }
    }
  }
  return out;
}

function trimEnd(line: Line): Line {
  while (line.pieces.length && line.pieces[line.pieces.length - 1]?.space) {
    line.width -= line.pieces.pop()?.width ?? 0;
  }
  return line;
}

/** Greedy line filling; a word wider than the column stands alone and overflows rather than being broken. */
export function breakLines(tokens: readonly Token[], width: number, measure: Measure): Line[] {
  const lines: Line[] = [];
  let line: Line = { pieces: [], width: 0 };
  for (const piece of pieces(tokens, measure)) {
    if (piece.space && line.pieces.length === 0) continue;
    if (!piece.space && line.pieces.length && line.width + piece.width > width) {
      lines.push(trimEnd(line));
      line = { pieces: [], width: 0 };
    }
    line.pieces.push(piece);
    line.width += piece.width;
  }
  if (line.pieces.length) lines.push(trimEnd(line));
  return lines;
}

/**
 * The largest size from `size` down to `min` (in steps of 0.5) at which the string fits; still too wide at
 * the smallest, it is shortened from the end with an ellipsis.
 */
export function fitText(
  width: (text: string, size: number) => number,
  text: string,
  size: number,
  maxWidth: number,
  min: number,
): { text: string; size: number } {
  while (size > min && width(text, size) > maxWidth) size = Math.max(min, size - 0.5);
  const chars = Array.from(text);
  if (chars.length <= 4 || width(text, size) <= maxWidth) return { text, size };
  // Cutting two characters at a time and then one at a time behind the ellipsis visits every prefix of
  // up to length − 2 characters (trimmed) from the longest down; the first that fits, or that has become
  // four characters with the ellipsis, wins. Widths grow with the prefix, so a binary search finds it in
  // a logarithmic number of measurements however long the string is.
  const cut = (length: number): string => `${chars.slice(0, length).join('').trimEnd()}…`;
  const done = (length: number): boolean => {
    const candidate = cut(length);
    return Array.from(candidate).length <= 4 || width(candidate, size) <= maxWidth;
  };
  let lo = 0;
  let hi = chars.length - 2;
  if (done(hi)) return { text: cut(hi), size };
  // done(lo) always holds: an empty prefix leaves the ellipsis alone.
  while (hi - lo > 1) {
    const mid = (lo + hi) >> 1;
    if (done(mid)) lo = mid;
    else hi = mid;
  }
  return { text: cut(lo), size };
}
