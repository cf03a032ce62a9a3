import { concatTransformationMatrix, popGraphicsState, pushGraphicsState, type PDFDocument, type PDFImage } from 'pdf-lib';
import type { Document } from '../../library/document';
import type { Figure } from '../../model/figure-data';
import { figureOfPrompt } from '../../model/question-figures';
import { layoutFigure, PAINTS, type FigureDrawing, type Paint, type Shape } from '../../model/figure-layout';
import { colour } from './colour';
import type { PdfLayout } from './layout';
import { CONTENT_WIDTH, MARGIN } from './theme';

const paint = (p: Paint) => colour(PAINTS[p]);

/** One shape at scale `s`, the drawing's top-left corner at (x, y) on the page. */
function drawShape(layout: PdfLayout, shape: Shape, x: number, y: number, s: number): void {
  const { page } = layout;
  switch (shape.type) {
    case 'text': {
      const font = shape.bold ? 'sansBold' : 'sans';
      const size = shape.size * s;
      const w = layout.width(shape.text, font, size);
      const along = shape.anchor === 'start' ? 0 : shape.anchor === 'middle' ? w / 2 : w;
      const px = x + shape.x * s;
      const py = y - shape.y * s;
      if (!shape.upright) {
        layout.draw(shape.text, px - along, py, font, size, PAINTS[shape.paint]);
        return;
      }
      page.pushOperators(pushGraphicsState(), concatTransformationMatrix(0, 1, -1, 0, px, py));
      layout.draw(shape.text, -along, 0, font, size, PAINTS[shape.paint]);
      page.pushOperators(popGraphicsState());
      return;
    }
    case 'rect':
      page.drawRectangle({
        x: x + shape.x * s,
        y: y - (shape.y + shape.h) * s,
        width: shape.w * s,
        height: shape.h * s,
        color: shape.fill ? paint(shape.fill) : undefined,
        borderColor: shape.stroke ? paint(shape.stroke) : undefined,
        borderWidth: shape.stroke ? (shape.width ?? 1) * s : 0,
        borderDashArray: shape.dash?.map((d) => d * s),
      });
      return;
    case 'path': {
      const [ax, ay] = shape.at ?? [0, 0];
      page.drawSvgPath(shape.d, {
        x: x + ax * s,
        y: y - ay * s,
        scale: s,
        color: shape.fill ? paint(shape.fill) : undefined,
        borderColor: shape.stroke ? paint(shape.stroke) : undefined,
        borderWidth: shape.stroke ? (shape.width ?? 1) * s : 0,
        borderDashArray: shape.dash?.map((d) => d * s),
      });
    }
  }
}

/** The page height a figure takes at `width` points wide. */
export function figureHeight(drawing: FigureDrawing, width = CONTENT_WIDTH): number {
  return (drawing.height * width) / drawing.width;
}

// A little narrower than the text, as an exam paper prints its figure.
const FIGURE_PRINT_WIDTH = 420;

/** A question's figure as vector shapes at the cursor, centred, on a new page when the rest of this one is short. */
export function drawFigure(layout: PdfLayout, figure: Figure, width = FIGURE_PRINT_WIDTH, x = MARGIN + (CONTENT_WIDTH - width) / 2): void {
  const drawing = layoutFigure(figure);
  const s = width / drawing.width;
  layout.ensure(drawing.height * s);
  for (const shape of drawing.shapes) drawShape(layout, shape, x, layout.y, s);
  layout.gap(drawing.height * s);
}

/** What a PDF shows under its question: the figure drawn from its data, or the student's own picture, embedded. */
export type QuestionFigure = { kind: 'drawn'; figure: Figure } | { kind: 'picture'; image: PDFImage; width: number; height: number };

/** Prepared before the pages are drawn: pdf-lib reads a picture asynchronously. */
export async function questionFigure(pdf: PDFDocument, doc: Pick<Document, 'prompt' | 'ownFigure'>): Promise<QuestionFigure | undefined> {
  const figure = figureOfPrompt(doc.prompt);
  if (figure) return { kind: 'drawn', figure };
  const own = doc.ownFigure;
  if (!own) return undefined;
  const bytes = Uint8Array.from(atob(own.image.slice(own.image.indexOf(',') + 1)), (c) => c.charCodeAt(0));
  try {
    const image = own.image.startsWith('data:image/png') ? await pdf.embedPng(bytes) : await pdf.embedJpg(bytes);
    return { kind: 'picture', image, width: own.width, height: own.height };
  } catch {
    // A picture pdf-lib cannot read leaves the PDF without it rather than without the draft.
    return undefined;
  }
}

/** The question's figure at the cursor, centred. */
export function drawQuestionFigure(layout: PdfLayout, figure: QuestionFigure): void {
  if (figure.kind === 'drawn') {
    drawFigure(layout, figure.figure);
    return;
  }
  const width = Math.min(FIGURE_PRINT_WIDTH, figure.width * 0.75);
  const height = (figure.height * width) / figure.width;
  layout.ensure(height);
  layout.page.drawImage(figure.image, { x: MARGIN + (CONTENT_WIDTH - width) / 2, y: layout.y - height, width, height });
  layout.gap(height);
}
