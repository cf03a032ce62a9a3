import fontkit from '@pdf-lib/fontkit';
import { CustomFontSubsetEmbedder, PDFFont, PDFHexString, type PDFDocument } from 'pdf-lib';
import type { FontSource } from './font-assets';
import { FaceSet, FONT_KEYS, type Face, type FontKey } from './fonts';
import { unpackWoff } from './woff';

// pdf-lib places glyphs by their advances and ignores the shaper's positions, so the positioning features are
// only work; the substitutions (ligatures, Fraunces' contextual letters) stay.
const NO_POSITIONING = { kern: false, mark: false, mkmk: false, curs: false };

/**
 * Shapes text a word at a time and remembers each word's glyphs. pdf-lib shapes every drawn string whole, and
 * setting up the shaper costs more than shaping a word; an essay repeats its words, and the substitutions never
 * reach across a space. Words are met in drawing order, so the subset numbers its glyphs as before.
 */
function encodeByWords(font: PDFFont): PDFFont {
  const encodeWhole = font.encodeText.bind(font);
  const encode = (text: string): string => encodeWhole(text).asString();
  const words = new Map<string, string>();
  let space: string | undefined;
  font.encodeText = (text: string): PDFHexString => {
    let hex = '';
    const parts = text.split(' ');
    for (let i = 0; i < parts.length; i++) {
      if (i > 0) hex += space ??= encode(' ');
      const word = parts[i];
      if (!word) continue;
      let glyphs = words.get(word);
      if (glyphs === undefined) {
        glyphs = encode(word);
        words.set(word, glyphs);
      }
      hex += glyphs;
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

/** The nine faces, unpacked and parsed for `doc`. */
export async function embedFaces(doc: PDFDocument, source: FontSource): Promise<FaceSet<EmbeddedFace>> {
  const faces = await Promise.all(
    FONT_KEYS.map(async (key) => {
      const bytes = unpackWoff(await source(key));
      return new EmbeddedFace(doc, await CustomFontSubsetEmbedder.for(fontkit, bytes, undefined, NO_POSITIONING));
    }),
  );
  return new FaceSet(Object.fromEntries(FONT_KEYS.map((key, i) => [key, faces[i]])) as Record<FontKey, EmbeddedFace>);
}
