import { LineCapStyle, type PDFPage } from 'pdf-lib';
import { colour } from './colour';
import type { PdfLayout } from './layout';
import { PALETTE } from './theme';

// The three shards of the application mark, in their 540 × 507 design box.
const MARK_PATHS = [
  'M34 488 L186 214 L240 166 L226 248 L100 502 Z',
  'M148 496 L330 128 L396 66 L374 170 L222 505 Z',
  'M282 470 L454 82 L530 4 L510 128 L352 492 Z',
];
const MARK_BOX = 540;

/** The application mark `size` wide, its top-left corner at (x, y). */
export function applicationMark(page: PDFPage, x: number, y: number, size: number, color: string): void {
  for (const path of MARK_PATHS) page.drawSvgPath(path, { x, y, scale: size / MARK_BOX, color: colour(color) });
}

function strokeIcon(page: PDFPage, path: string, x: number, y: number, width: number, color: string): void {
  page.drawSvgPath(path, { x, y, borderColor: colour(color), borderWidth: width, borderLineCap: LineCapStyle.Round });
}

/** A right arrow of size s, top-left corner at (x, y). */
export function arrowIcon(page: PDFPage, x: number, y: number, s: number, color: string): void {
  strokeIcon(page, `M0 ${s / 2} L${s} ${s / 2} M${0.6 * s} ${0.16 * s} L${s} ${s / 2} L${0.6 * s} ${0.84 * s}`, x, y, 1.1, color);
}

export function checkIcon(page: PDFPage, x: number, y: number, s: number, color: string): void {
  strokeIcon(page, `M0 ${0.55 * s} L${0.36 * s} ${0.9 * s} L${s} ${0.12 * s}`, x, y, 1.2, color);
}

/** A filled rectangle with rounded corners, its bottom-left corner at (x, y). */
export function roundedBox(page: PDFPage, x: number, y: number, w: number, h: number, radius: number, color: string): void {
  const r = Math.min(radius, w / 2, h / 2);
  const path =
    `M${r} 0 L${w - r} 0 A${r} ${r} 0 0 1 ${w} ${r} L${w} ${h - r} A${r} ${r} 0 0 1 ${w - r} ${h} ` +
    `L${r} ${h} A${r} ${r} 0 0 1 0 ${h - r} L0 ${r} A${r} ${r} 0 0 1 ${r} 0 Z`;
  page.drawSvgPath(path, { x, y: y + h, color: colour(color) });
}

/** A point on a circle, the angle clockwise from straight up, in a frame whose y axis points down. */
function polar(cx: number, cy: number, r: number, degrees: number): [number, number] {
  const a = (degrees * Math.PI) / 180;
  return [cx + r * Math.sin(a), cy - r * Math.cos(a)];
}

export function arcPath(cx: number, cy: number, r: number, from: number, to: number): string {
  const [x0, y0] = polar(cx, cy, r, from);
  const [x1, y1] = polar(cx, cy, r, to);
  return `M${x0} ${y0} A${r} ${r} 0 ${to - from > 180 ? 1 : 0} 1 ${x1} ${y1}`;
}

/** The report header's score ring; its bounding square's top-left corner at (x, y). */
export function scoreRing(layout: PdfLayout, x: number, y: number, size: number, fraction: number, text: string, caption: string): void {
  const { page } = layout;
  const c = size / 2;
  const r = size / 2 - 8;
  const stroke = { x, y, borderWidth: 7, borderLineCap: LineCapStyle.Round };
  page.drawSvgPath(arcPath(c, c, r, 225, 495), { ...stroke, borderColor: colour(PALETTE.cream), borderOpacity: 0.16 });
  if (fraction > 0.01) {
    page.drawSvgPath(arcPath(c, c, r, 225, 225 + 270 * Math.min(1, fraction)), { ...stroke, borderColor: colour(PALETTE.amber) });
  }
  const cx = x + c;
  const cy = y - c;
  layout.drawCentred(text, cx, cy - 4, 'serifBold', text.length > 3 ? 26 : 32, PALETTE.amber);
  if (caption) layout.drawCentred(caption, cx, cy - 20, 'sans', 8, PALETTE.creamMuted);
}
