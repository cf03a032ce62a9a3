export type StyleKey = 'serif' | 'serifItalic' | 'serifBold' | 'sans' | 'sansBold';
export type CyrillicKey = 'cyrSans' | 'cyrSansBold' | 'cyrSerif' | 'cyrSerifBold';
export type FontKey = StyleKey | CyrillicKey;

export const FONT_KEYS: readonly FontKey[] = [
  'serif', 'serifItalic', 'serifBold', 'sans', 'sansBold', 'cyrSans', 'cyrSansBold', 'cyrSerif', 'cyrSerifBold',
];

// The Latin cuts have no Cyrillic; each style borrows the letters from a face drawn in the same spirit.
export const CYRILLIC_FACE: Record<StyleKey, CyrillicKey> = {
  serif: 'cyrSerif',
  serifItalic: 'cyrSerif',
  serifBold: 'cyrSerifBold',
  sans: 'cyrSans',
  sansBold: 'cyrSansBold',
};

/** What the layout needs of an embedded face (pdf-lib's PDFFont has the first two). */
export interface Face {
  widthOfTextAtSize(text: string, size: number): number;
  getCharacterSet(): number[];
  /** Several characters' widths at size 1 (no white space among them), each as if measured alone, in one go. */
  charWidths?(chars: readonly string[]): number[];
}

export interface Run {
  face: FontKey;
  text: string;
}

const isCyrillic = (cp: number): boolean => cp >= 0x400 && cp <= 0x4ff;

// What a face without the glyph prints instead: the nearest thing it surely has.
const SUBSTITUTES: ReadonlyMap<number, string> = new Map([
  [0x2003, ' '],
  [0x00a0, ' '],
  [0x2009, ' '],
  [0x02bb, '\u2018'],
  [0x02bc, '\u2019'],
  [0x2212, '-'],
]);

function substitute(char: string, cp: number): string {
  return SUBSTITUTES.get(cp) ?? (/\s/u.test(char) ? ' ' : '?');
}

/** The nine embedded faces with their character sets, each read once. */
export class FaceSet<F extends Face = Face> {
  private readonly charsets = new Map<FontKey, ReadonlySet<number>>();
  // Advance widths at size 1, character by character: shaping every measured word costs more than the whole
  // rest of the layout, and pdf-lib places glyphs by their advances alone (no kerning), so the sum is the width.
  private readonly advances = new Map<string, number>();
  private readonly widths = new Map<string, number[]>();

  constructor(readonly faces: Readonly<Record<FontKey, F>>) {}

  has(key: FontKey, cp: number): boolean {
    let set = this.charsets.get(key);
    if (!set) {
      set = new Set(this.faces[key].getCharacterSet());
      this.charsets.set(key, set);
    }
    return set.has(cp);
  }

  /** The string cut into runs of one face each; characters no face of the style has are replaced. */
  fontRuns(style: StyleKey, text: string): Run[] {
    const runs: Run[] = [];
    for (const char of text) {
      const cp = char.codePointAt(0) ?? 0;
      let face: FontKey = style;
      let out = char;
      if (isCyrillic(cp) && this.has(CYRILLIC_FACE[style], cp)) face = CYRILLIC_FACE[style];
      else if (!this.has(style, cp)) out = substitute(char, cp);
      const last = runs[runs.length - 1];
      if (last && last.face === face) last.text += out;
      else runs.push({ face, text: out });
    }
    return runs;
  }

  private runUnits(run: Run): number {
    const face = this.faces[run.face];
    const chars = Array.from(run.text);
    const missing = [...new Set(chars.filter((char) => char.trim() && !this.advances.has(run.face + char)))];
    if (missing.length > 1 && face.charWidths) {
      const widths = face.charWidths(missing);
      missing.forEach((char, i) => this.advances.set(run.face + char, widths[i] ?? 0));
    }
    let unit = 0;
    for (const char of chars) {
      const key = run.face + char;
      let advance = this.advances.get(key);
      if (advance === undefined) {
        advance = face.widthOfTextAtSize(char, 1);
        this.advances.set(key, advance);
      }
      unit += advance;
    }
    return unit;
  }

  runWidth(run: Run, size: number): number {
    return this.runUnits(run) * size;
  }

  textWidth(style: StyleKey, text: string, size: number): number {
    // Words come back again and again (line breaking, fitting, centring): their runs are measured once.
    const key = `${style}:${text}`;
    let units = this.widths.get(key);
    if (!units) {
      units = this.fontRuns(style, text).map((run) => this.runUnits(run));
      this.widths.set(key, units);
    }
    let width = 0;
    for (const unit of units) width += unit * size;
    return width;
  }
}
