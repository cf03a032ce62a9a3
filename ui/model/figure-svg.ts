import { layoutFigure, PAINTS, type FigureDrawing, type Paint, type Shape } from './figure-layout';
import type { Figure } from './figure-data';
import { escapeHtml } from './structures';

export interface SvgOptions {
  /** The paper behind the figure: the app passes its theme's, a standalone page the plain white. */
  paper?: string;
  /** An id for the title element the figure is labelled by; unique on its page. */
  id: string;
}

const FONT_FAMILY = "'Figtree Variable', Figtree, 'Helvetica Neue', Arial, sans-serif";

const n = (v: number): string => String(Math.round(v * 100) / 100);

function paint(p: Paint | undefined, paper: string): string {
  if (!p) return 'none';
  return p === 'paper' ? paper : PAINTS[p];
}

function shapeSvg(shape: Shape, paper: string): string {
  switch (shape.type) {
    case 'text': {
      const turn = shape.upright ? ` transform="rotate(-90 ${n(shape.x)} ${n(shape.y)})"` : '';
      const weight = shape.bold ? ' font-weight="600"' : '';
      return `<text x="${n(shape.x)}" y="${n(shape.y)}" font-size="${n(shape.size)}" text-anchor="${shape.anchor}" fill="${paint(shape.paint, paper)}"${weight}${turn}>${escapeHtml(shape.text)}</text>`;
    }
    case 'rect':
      return `<rect x="${n(shape.x)}" y="${n(shape.y)}" width="${n(shape.w)}" height="${n(shape.h)}" fill="${paint(shape.fill, paper)}"${stroke(shape, paper)}/>`;
    case 'path': {
      const at = shape.at ? ` transform="translate(${n(shape.at[0])} ${n(shape.at[1])})"` : '';
      return `<path d="${shape.d}" fill="${paint(shape.fill, paper)}"${stroke(shape, paper)}${at}/>`;
    }
  }
}

function stroke(shape: { stroke?: Paint; width?: number; dash?: readonly number[] }, paper: string): string {
  if (!shape.stroke) return '';
  const dash = shape.dash ? ` stroke-dasharray="${shape.dash.join(' ')}"` : '';
  return ` stroke="${paint(shape.stroke, paper)}" stroke-width="${n(shape.width ?? 1)}"${dash}`;
}

/** A drawing as one self-contained SVG element: inline in the app, in a web page export and in print. */
export function drawingSvg(drawing: FigureDrawing, title: string, { paper = PAINTS.paper, id }: SvgOptions): string {
  const body = drawing.shapes.map((shape) => shapeSvg(shape, paper)).join('');
  return (
    `<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 ${n(drawing.width)} ${n(drawing.height)}" role="img" aria-labelledby="${id}" font-family="${escapeHtml(FONT_FAMILY)}" stroke-linejoin="round">` +
    `<title id="${id}">${escapeHtml(title)}</title>` +
    `<rect width="100%" height="100%" fill="${paper}"/>${body}</svg>`
  );
}

export function figureSvg(figure: Figure, options: SvgOptions): string {
  return drawingSvg(layoutFigure(figure), figure.title, options);
}
