import type { Document } from '../../library/document';
import { taskHeading } from '../../model/tasks';
import type { PdfContext } from './context';
import { SEP } from './context';
import { drawQuestionFigure, type QuestionFigure } from './figure';
import { htmlBlocks } from './html-blocks';
import type { PdfLayout } from './layout';
import { applicationMark, roundedBox } from './shapes';
import { colour } from './colour';
import { CONTENT_WIDTH, MARGIN, PALETTE, TOP } from './theme';

function question(layout: PdfLayout, prompt: string, label: string): void {
  const h = layout.lines([{ text: prompt, font: 'sans', size: 9.6, color: PALETTE.muted }], 451.28).length * 14 + 34;
  layout.ensure(h);
  roundedBox(layout.page, MARGIN, layout.y - h, CONTENT_WIDTH, h, 6, PALETTE.soft);
  layout.page.drawRectangle({ x: MARGIN, y: layout.y - h, width: 2.4, height: h, color: colour(PALETTE.clay) });
  layout.gap(14);
  layout.draw(label.toUpperCase(), 74, layout.y - 7, 'sansBold', 7.5, PALETTE.clay);
  layout.gap(12);
  layout.text(prompt, 'sans', 9.6, PALETTE.muted, { x: 74, width: 451.28, leading: 14 });
  layout.gap(26);
}

// The height of a block's first two lines, which a heading above it keeps with it on the page.
const LEADING: Record<string, number> = { h2: 19, quote: 17, item: 17, p: 17.5 };

function content(layout: PdfLayout, html: string): void {
  const blocks = htmlBlocks(html);
  blocks.forEach((block, i) => {
    if (block.kind === 'h2') {
      layout.gap(6);
      const next = blocks[i + 1];
      const own = layout.lines(block.tokens.map((token) => ({ ...token, font: 'serifBold', size: 14 })), CONTENT_WIDTH).length * 19;
      layout.ensure(own + (next ? 4 + 2 * (LEADING[next.kind] ?? 17.5) : 0));
      layout.paragraph(block.tokens.map((token) => ({ ...token, font: 'serifBold', size: 14 })), { leading: 19 });
      layout.gap(4);
    } else if (block.kind === 'quote') {
      const top = Math.min(layout.y, TOP) - 2;
      const startPage = layout.page;
      layout.paragraph(block.tokens.map((token) => ({ ...token, color: PALETTE.muted })), { x: 74, width: 463.28, leading: 17 });
      // Drawn on the page where the quotation ends; when it moved on to a new page the bar starts at that page's top.
      const from = layout.page === startPage ? top : TOP - 2;
      layout.page.drawLine({ start: { x: 62, y: from }, end: { x: 62, y: layout.y + 4 }, thickness: 1.2, color: colour(PALETTE.clay) });
      layout.gap(8);
    } else if (block.kind === 'item') {
      layout.ensure(17);
      layout.draw(block.marker ?? '•', 62, layout.y - 13, 'serif', 11.5, PALETTE.clay);
      layout.paragraph(block.tokens, { x: 78, width: 459.28, leading: 17 });
      layout.gap(3);
    } else {
      layout.paragraph(block.tokens, { leading: 17.5 });
      layout.gap(9);
    }
  });
}

export function drawDraft(layout: PdfLayout, doc: Document, { t }: PdfContext, figure?: QuestionFigure): void {
  const { m } = t;
  layout.ensure(120);
  applicationMark(layout.page, MARGIN, layout.y + 4, 14, PALETTE.clay);
  layout.draw('Lumora Writer', 78, layout.y - 8, 'sansBold', 9, PALETTE.clay);
  layout.gap(30);
  layout.text(doc.title, 'serifBold', 22, PALETTE.ink, { leading: 27 });
  layout.gap(2);
  const meta = [taskHeading(m, doc), t.date(doc.updatedAt), t.plural(m.common.words, doc.words)];
  layout.text(meta.join(SEP), 'sans', 9, PALETTE.subtle);
  layout.gap(14);
  if (doc.prompt.trim()) question(layout, doc.prompt, m.pdf.question);
  if (figure) {
    drawQuestionFigure(layout, figure);
    layout.gap(22);
  }
  content(layout, doc.content);
  if (doc.notes.trim()) {
    layout.gap(10);
    // The label goes with the first two lines of the notes.
    const lines = doc.notes.split(/\r?\n/).filter((line) => line.trim()).length;
    layout.ensure(Math.max(40, 16 + 14 + Math.min(2, lines) * 14));
    layout.rule();
    layout.gap(16);
    layout.draw(m.pdf.notes.toUpperCase(), MARGIN, layout.y - 7, 'sansBold', 7.5, PALETTE.clay);
    layout.gap(14);
    for (const line of doc.notes.split(/\r?\n/)) {
      if (line.trim()) layout.text(line, 'sans', 9.5, PALETTE.muted, { leading: 14 });
    }
  }
}
