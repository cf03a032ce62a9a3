import { colour } from './colour';
import { SEP, type PdfContext } from './context';
import type { PdfLayout } from './layout';
import { applicationMark } from './shapes';
import { FOOTER_RULE_Y, MARGIN, PALETTE, RIGHT_EDGE } from './theme';

/** Drawn once the page count is known. */
export function drawFooters(layout: PdfLayout, { t, student, centre }: PdfContext): void {
  const left = [t.m.pdf.generated, student, centre].filter(Boolean).join(SEP);
  const total = layout.pages.length;
  layout.pages.forEach((page, i) => {
    page.drawLine({ start: { x: MARGIN, y: FOOTER_RULE_Y }, end: { x: RIGHT_EDGE, y: FOOTER_RULE_Y }, thickness: 0.6, color: colour(PALETTE.line) });
    applicationMark(page, MARGIN, 36, 9, PALETTE.clay);
    layout.draw(left, 72, 27, 'sans', 8, PALETTE.subtle, 1, page);
    const number = t.fmt(t.m.pdf.page, { n: i + 1, total });
    layout.draw(number, RIGHT_EDGE - layout.width(number, 'sans', 8), 27, 'sans', 8, PALETTE.subtle, 1, page);
  });
}
