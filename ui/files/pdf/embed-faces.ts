import fontkit from '@pdf-lib/fontkit';
import { CustomFontSubsetEmbedder, PDFFont, PDFHexString, type PDFDocument } from 'pdf-lib';
import type { FontSource } from './font-assets';
import { FaceSet, FONT_KEYS, type Face, type FontKey } from './fonts';
import { unpackWoff } from './woff';

// pdf-lib places glyphs by their advances and ignores the shaper's positions, so the positioning features are
// only work; the substitutions (ligatures, Fraunces' contextual letters) stay.
const NO_POSITIONING = { kern: false, mark: false, mkmk: false, curs: false };

/**
 * Shapes each word once and remembers its glyphs. pdf-lib shapes every drawn string whole, and setting up the
 * shaper costs more than shaping a few words: the words a line meets for the first time are shaped together,
 * apart by spaces (the substitutions never reach across a space), and split at the space glyph. Words are met
 * in drawing order, so the subset numbers its glyphs as whole-line shaping did.
 */
function encodeByWords(font: PDFFont): PDFFont {
  const encodeWhole = font.encodeText.bind(font);
  const encode = (text: string): string => encodeWhole(text).asString();
  const words = new Map<string, string>();
  let space: string | undefined;
  const learn = (fresh: string[]): void => {
    if (fresh.length === 1 || space === undefined) {
      for (const word of fresh) words.set(word, encode(word));
      return;
    }
    const glyphs = encode(fresh.join(' ')).match(/.{4}/g) ?? [];
    const parts: string[] = [''];
    for (const glyph of glyphs) {
      if (glyph === space) parts.push('');
      else parts[parts.length - 1] += glyph;
    }
    if (parts.length === fresh.length && parts.every(Boolean)) fresh.forEach((word, i) => words.set(word, parts[i] ?? ''));
    else for (const word of fresh) words.set(word, encode(word));
  };
  font.encodeText = (text: string): PDFHexString => {
    const parts = text.split(' ');
    const fresh = [...new Set(parts.filter((word) => word && !words.has(word)))];
    if (fresh.length) {
      // The space's glyph is needed to split a shared run; it joins the subset where a whole line would put it.
      if (space === undefined && parts.length > 1) {
        if (parts[0] && fresh[0] === parts[0]) learn([fresh.shift() ?? '']);
        space = encode(' ');
      }
      if (fresh.length) learn(fresh);
    }
    let hex = '';
    for (let i = 0; i < parts.length; i++) {
      if (i > 0) hex += space ??= encode(' ');
      const word = parts[i];
      if (word) hex += words.get(word) ?? '';
    }
    return PDFHexString.of(hex);
  };
  return font;
}

/** One parsed face; it becomes a font of the document only when something is drawn with it. */
export class EmbeddedFace implements Face {
  private font: PDFFont | null = null;

  constructor(
    private readonly doc: PDFDocument,
    private readonly embedder: CustomFontSubsetEmbedder,
  ) {}

  widthOfTextAtSize(text: string, size: number): number {
    return this.embedder.widthOfTextAtSize(text, size);
  }

  /**
   * Shapes the characters once, apart by spaces: setting up the shaper costs more than shaping, and a character
   * next to a space takes the glyph it takes alone. Measured as pdf-lib measures, one by one when the run does
   * not come back as one glyph per character.
   */
  charWidths(chars: readonly string[]): number[] {
    const { glyphs } = this.embedder.font.layout(chars.join(' '), NO_POSITIONING);
    if (glyphs.length !== 2 * chars.length - 1 || chars.some((char) => /\s/u.test(char))) {
      return chars.map((char) => this.widthOfTextAtSize(char, 1));
    }
    return chars.map((_, i) => (glyphs[2 * i]?.advanceWidth ?? 0) * this.embedder.scale * (1 / 1000));
  }

  getCharacterSet(): number[] {
    return this.embedder.font.characterSet;
  }

  /** The document's font for drawing; a face never drawn with is never written. */
  pdfFont(): PDFFont {
    this.font ??= encodeByWords(PDFFont.of(this.doc.context.nextRef(), this.doc, this.embedder));
    return this.font;
  }

  get used(): PDFFont | null {
    return this.font;
  }
}

// Fetching and unpacking the nine faces costs more than laying out a report, so every font source's faces are
// unpacked once; a face that failed to load is tried again next time. Each PDF parses its own copy: a parsed
// font keeps the glyphs it has shaped, with the characters they were first shaped from, and a later document
// would map its text back to those characters.
const unpackedFaces = new WeakMap<FontSource, Map<FontKey, Promise<Uint8Array>>>();

function unpackedFace(source: FontSource, key: FontKey): Promise<Uint8Array> {
  let faces = unpackedFaces.get(source);
  if (!faces) {
    faces = new Map();
    unpackedFaces.set(source, faces);
  }
  let face = faces.get(key);
  if (!face) {
    face = source(key).then(unpackWoff);
    faces.set(key, face);
    face.catch(() => faces.delete(key));
  }
  return face;
}

/** Loads and unpacks the faces ahead of a first PDF, one at a time after `pause`, so that no long task forms. */
export async function prepareFaces(source: FontSource, pause: () => Promise<void>): Promise<void> {
  for (const key of FONT_KEYS) {
    await pause();
    await unpackedFace(source, key);
  }
}

/** The nine faces, unpacked once per font source and parsed for `doc`. */
export async function embedFaces(doc: PDFDocument, source: FontSource): Promise<FaceSet<EmbeddedFace>> {
  const faces = await Promise.all(
    FONT_KEYS.map(async (key) => {
      const bytes = await unpackedFace(source, key);
      return new EmbeddedFace(doc, await CustomFontSubsetEmbedder.for(fontkit, bytes, undefined, NO_POSITIONING));
    }),
  );
  return new FaceSet(Object.fromEntries(FONT_KEYS.map((key, i) => [key, faces[i]])) as Record<FontKey, EmbeddedFace>);
}
