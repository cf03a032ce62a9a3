import { concatTransformationMatrix, popGraphicsState, pushGraphicsState } from 'pdf-lib';
import type { Figure } from '../../model/figure-data';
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
