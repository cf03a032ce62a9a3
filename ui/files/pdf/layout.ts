import { degrees, drawText, type PDFDocument, type PDFName, type PDFPage } from 'pdf-lib';
import { colour } from './colour';
import type { EmbeddedFace } from './embed-faces';
import { FaceSet, type FontKey, type StyleKey } from './fonts';
import { BOTTOM, CONTENT_WIDTH, MARGIN, PAGE_HEIGHT, PAGE_WIDTH, PALETTE, TOP } from './theme';
import { breakLines, fitText, SUP_SCALE, type Line, type Piece, type Token } from './tokens';

const NO_TURN = degrees(0);

const drawnSize = (piece: Piece): number => (piece.sup ? piece.size * SUP_SCALE : piece.size);

const sameStyle = (a: Piece, b: Piece): boolean =>
  a.font === b.font && a.size === b.size && a.color === b.color && Boolean(a.sup) === Boolean(b.sup);

export interface ParagraphOptions {
  leading?: number;
  x?: number;
  width?: number;
  align?: 'left' | 'center';
}

export interface TextOptions extends Omit<ParagraphOptions, 'leading'> {
  leading?: number;
}

/** The page-flow writer: a cursor `y` that moves down the current page and on to new ones. */
export class PdfLayout {
  readonly pages: PDFPage[] = [];
  page!: PDFPage;
  y = TOP;
  // pdf-lib's own drawText adds a font entry to the page for every call, and a graphics state even at full
  // opacity; text goes out through its operators instead, with one entry per face and page.
  private readonly fontNames = new Map<PDFPage, Map<FontKey, PDFName>>();

  constructor(
    readonly doc: PDFDocument,
    readonly fonts: FaceSet<EmbeddedFace>,
  ) {
    this.newPage();
  }

  newPage(): void {
    this.page = this.doc.addPage([PAGE_WIDTH, PAGE_HEIGHT]);
    this.pages.push(this.page);
    this.y = TOP;
  }

  ensure(h: number): void {
    if (this.y - h < BOTTOM) this.newPage();
  }

  gap(h: number): void {
    this.y -= h;
  }

  width(text: string, font: StyleKey, size: number): number {
    return this.fonts.textWidth(font, text, size);
  }

  private fontName(page: PDFPage, key: FontKey): PDFName {
    let names = this.fontNames.get(page);
    if (!names) {
      names = new Map();
      this.fontNames.set(page, names);
    }
    let name = names.get(key);
    if (!name) {
      const font = this.fonts.faces[key].pdfFont();
      name = page.node.newFontDictionary(font.name, font.ref);
      names.set(key, name);
    }
    return name;
  }

  /** One line at a baseline, face by face; answers its width. */
  draw(text: string, x: number, y: number, font: StyleKey, size: number, color: string, opacity = 1, page = this.page): number {
    const graphicsState = opacity === 1 ? undefined : page.node.newExtGState('GS', this.doc.context.obj({ Type: 'ExtGState', ca: opacity }));
    let at = x;
    for (const run of this.fonts.fontRuns(font, text)) {
      const line = this.fonts.faces[run.face].pdfFont().encodeText(run.text);
      const name = this.fontName(page, run.face);
      page.pushOperators(
        ...drawText(line, { color: colour(color), font: name, size, rotate: NO_TURN, xSkew: NO_TURN, ySkew: NO_TURN, x: at, y, graphicsState }),
      );
      at += this.fonts.runWidth(run, size);
    }
    return at - x;
  }

  /** Draws a line so that it ends at `right`. */
  drawRight(text: string, right: number, y: number, font: StyleKey, size: number, color: string): void {
    this.draw(text, right - this.width(text, font, size), y, font, size, color);
  }

  drawCentred(text: string, centre: number, y: number, font: StyleKey, size: number, color: string): void {
    this.draw(text, centre - this.width(text, font, size) / 2, y, font, size, color);
  }

  /** A header line shrunk to fit `maxWidth`, then shortened with an ellipsis. */
  drawFitted(text: string, x: number, y: number, font: StyleKey, from: number, to: number, maxWidth: number, color: string): void {
    const fitted = fitText((s, size) => this.width(s, font, size), text, from, maxWidth, to);
    this.draw(fitted.text, x, y, font, fitted.size, color);
  }

  lines(tokens: readonly Token[], width: number): Line[] {
    return breakLines(tokens, width, (font, text, size) => this.width(text, font, size));
  }

  paragraph(tokens: readonly Token[], { leading = 15, x = MARGIN, width = CONTENT_WIDTH, align = 'left' }: ParagraphOptions = {}): void {
    for (const line of this.lines(tokens, width)) {
      this.ensure(leading);
      const baseline = this.y - 0.78 * leading;
      let left = align === 'center' ? x + (width - line.width) / 2 : x;
      // Neighbouring words of one style go out as one string: far fewer text operations to shape and write.
      let run: { text: string; x: number; piece: Piece } | null = null;
      const flush = () => {
        if (run) this.draw(run.text.trimEnd(), run.x, run.piece.sup ? baseline + 0.42 * run.piece.size : baseline, run.piece.font, drawnSize(run.piece), run.piece.color);
        run = null;
      };
      for (const piece of line.pieces) {
        const size = drawnSize(piece);
        const base = piece.sup ? baseline + 0.42 * piece.size : baseline;
        if (piece.mark) {
          const mark = colour(piece.mark);
          this.page.drawRectangle({ x: left - 0.6, y: base - 0.28 * size, width: piece.width + 1.2, height: 1.22 * size, color: mark, opacity: 0.16 });
          if (!piece.space) {
            const under = base - 0.22 * size;
            this.page.drawLine({ start: { x: left, y: under }, end: { x: left + piece.width, y: under }, thickness: 0.9, color: mark, opacity: 0.85 });
          }
        }
        if (piece.space) {
          if (run) run.text += ' ';
        } else {
          if (run && !sameStyle(run.piece, piece)) flush();
          if (run) run.text += piece.text;
          else run = { text: piece.text, x: left, piece };
          if (piece.underline) {
            this.page.drawLine({ start: { x: left, y: base - 1.6 }, end: { x: left + piece.width, y: base - 1.6 }, thickness: 0.6, color: colour(piece.color) });
          }
        }
        left += piece.width;
      }
      flush();
      this.y -= leading;
    }
  }

  text(text: string, font: StyleKey, size: number, color: string, { leading = 1.45 * size, ...options }: TextOptions = {}): void {
    this.paragraph([{ text, font, size, color }], { leading, ...options });
  }

  rule(color: string = PALETTE.line, x = MARGIN, width = CONTENT_WIDTH): void {
    this.page.drawLine({ start: { x, y: this.y }, end: { x: x + width, y: this.y }, thickness: 0.7, color: colour(color) });
  }
}
