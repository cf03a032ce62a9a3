import type { Document } from '../../library/document';
import type { Assessment, Criterion, Issue } from '../../model/result';
import { bandUpTarget, criterionName, criterionScoreText, overallLabel } from '../../model/score-text';
import { colour } from './colour';
import type { PdfContext } from './context';
import type { PdfLayout } from './layout';
import { markedEssay } from './marked-essay';
import { drawQuestionFigure, type QuestionFigure } from './figure';
import { drawReportHeader } from './report-header';
import { arrowIcon, checkIcon, roundedBox } from './shapes';
import { BAND_UP_BOX, CONTENT_WIDTH, ISSUE_COLOURS, MARGIN, PALETTE, RIGHT_EDGE } from './theme';

const HEADING_LEADING = 22;

function heading(layout: PdfLayout, text: string): void {
  layout.text(text, 'serifBold', 15, PALETTE.ink, { leading: HEADING_LEADING });
}

/**
 * Makes room for a section's heading together with the first piece that follows it (`below`, from the heading's
 * foot), so a heading never ends a page on its own; never less than the section's usual `least`.
 */
function roomForHeading(layout: PdfLayout, below: number, least: number): void {
  layout.ensure(Math.max(least, HEADING_LEADING + below));
}

function label(layout: PdfLayout, text: string, x: number, dy: number, size: number, color: string): void {
  layout.draw(text.toUpperCase(), x, layout.y - dy, 'sansBold', size, color);
}

function bandUp(layout: PdfLayout, a: Assessment, { t }: PdfContext): void {
  const band = a.result.band_up;
  const focus = typeof band?.focus === 'string' ? band.focus : '';
  if (!focus.trim()) return;
  const target = bandUpTarget(band);
  layout.gap(10);
  const h = layout.lines([{ text: focus, font: 'sans', size: 9.6, color: PALETTE.ink }], 449.28).length * 14 + 36;
  layout.ensure(h);
  roundedBox(layout.page, MARGIN, layout.y - h, CONTENT_WIDTH, h, 8, BAND_UP_BOX);
  layout.gap(15);
  label(layout, t.fmt(t.m.report.toReach, { target }), 73, 7, 7.5, PALETTE.clay);
  layout.gap(12);
  layout.text(focus, 'sans', 9.6, PALETTE.ink, { x: 73, width: 449.28, leading: 14 });
  layout.gap(16);
}

function cells(layout: PdfLayout, c: Criterion): void {
  const n = Number.isFinite(c.max) ? Math.max(0, Math.min(Math.floor(c.max), 10)) : 0;
  if (n === 0) return;
  const w = (150 - 3 * (n - 1)) / n;
  const step = c.max / n;
  const bottom = layout.y - 11;
  for (let i = 0; i < n; i++) {
    const x = 307.28 + i * (w + 3);
    const fill = Math.min(1, Math.max(0, (c.score - i * step) / step));
    layout.page.drawRectangle({ x, y: bottom, width: w, height: 5, color: colour(PALETTE.line) });
    if (fill > 0) layout.page.drawRectangle({ x, y: bottom, width: w * fill, height: 5, color: colour(PALETTE.spark) });
  }
}

function list(layout: PdfLayout, title: string, items: readonly string[], icon: 'check' | 'arrow'): void {
  if (!items.length) return;
  layout.gap(5);
  layout.ensure(26);
  label(layout, title, MARGIN, 8, 7, PALETTE.subtle);
  layout.gap(11);
  for (const item of items) {
    layout.ensure(14);
    if (icon === 'check') checkIcon(layout.page, 59, layout.y - 3.5, 7, PALETTE.success);
    else arrowIcon(layout.page, 59, layout.y - 3.5, 7, PALETTE.clay);
    layout.text(item, 'sans', 9.2, PALETTE.ink, { x: 72, width: 465.28, leading: 13 });
  }
}

const CRITERION_START = 78;

function criteria(layout: PdfLayout, a: Assessment, { t }: PdfContext): void {
  const { m } = t;
  if (!a.result.criteria.length) return;
  layout.gap(12);
  roomForHeading(layout, 4 + CRITERION_START, 60);
  heading(layout, m.report.criteria);
  layout.gap(4);
  for (const c of a.result.criteria) {
    layout.ensure(CRITERION_START);
    layout.rule();
    layout.gap(14);
    layout.draw(criterionName(c, m), MARGIN, layout.y - 10, 'sansBold', 10.5, PALETTE.ink);
    const score = criterionScoreText(c);
    const max = ` / ${c.max}`;
    const maxWidth = layout.width(max, 'sans', 8.5);
    const scoreWidth = layout.width(score, 'serifBold', 15);
    layout.draw(score, RIGHT_EDGE - maxWidth - scoreWidth, layout.y - 11, 'serifBold', 15, PALETTE.clay);
    layout.draw(max, RIGHT_EDGE - maxWidth, layout.y - 11, 'sans', 8.5, PALETTE.subtle);
    cells(layout, c);
    layout.gap(20);
    if (c.summary.trim()) layout.text(c.summary, 'sans', 9.3, PALETTE.muted, { leading: 13.5 });
    list(layout, m.report.whatWorks, c.strengths, 'check');
    list(layout, m.report.toImprove, c.improvements, 'arrow');
    layout.gap(8);
  }
}

function essay(layout: PdfLayout, doc: Document, a: Assessment, { t }: PdfContext, numbers: Map<number, number>, figure?: QuestionFigure): void {
  layout.gap(14);
  const question = doc.prompt.trim()
    ? 2 + layout.lines([{ text: doc.prompt, font: 'serifItalic', size: 9.6, color: PALETTE.subtle }], CONTENT_WIDTH).length * 13.5
    : 0;
  // The heading, the question under it and the essay's first two lines go together.
  roomForHeading(layout, question + 10 + 2 * 17, 80);
  heading(layout, t.m.report.essayTitle);
  if (doc.prompt.trim()) {
    layout.gap(2);
    layout.text(doc.prompt, 'serifItalic', 9.6, PALETTE.subtle, { leading: 13.5 });
    if (figure) {
      layout.gap(10);
      drawQuestionFigure(layout, figure);
    }
  }
  layout.gap(10);
  for (const paragraph of markedEssay(a.text, a.result.issues, numbers)) {
    layout.paragraph(paragraph, { leading: 17 });
    layout.gap(8);
  }
}

const CORRECTION_START = 40;

function correction(layout: PdfLayout, issue: Issue, n: number, { t }: PdfContext): void {
  const type = ISSUE_COLOURS[issue.type];
  layout.ensure(CORRECTION_START);
  layout.rule();
  layout.gap(10);
  layout.page.drawCircle({ x: 65, y: layout.y - 7.5, size: 7, color: colour(type), opacity: 0.16 });
  layout.drawCentred(String(n), 65, layout.y - 10.4, 'sansBold', 8, type);
  layout.draw(t.m.issues[issue.type].toUpperCase(), 80, layout.y - 10.4, 'sansBold', 7.4, type);
  layout.gap(3);
  layout.text(`“${issue.quote}”`, 'serif', 10, PALETTE.muted, { x: 148, width: 389.28, leading: 14 });
  if (issue.suggestion && issue.suggestion !== issue.quote) {
    layout.ensure(14);
    arrowIcon(layout.page, 148, layout.y - 4, 7.5, PALETTE.success);
    layout.text(issue.suggestion, 'serifBold', 10, PALETTE.success, { x: 162, width: 375.28, leading: 14 });
  }
  if (issue.explanation.trim()) layout.text(issue.explanation, 'sans', 8.8, PALETTE.subtle, { x: 148, width: 389.28, leading: 12.5 });
  layout.gap(6);
}

function corrections(layout: PdfLayout, a: Assessment, context: PdfContext, numbers: Map<number, number>): void {
  if (!numbers.size) return;
  layout.gap(8);
  roomForHeading(layout, 4 + CORRECTION_START, 60);
  heading(layout, context.t.m.pdf.corrections);
  layout.gap(4);
  const ordered = [...numbers.entries()].sort((x, y) => x[1] - y[1]);
  for (const [index, n] of ordered) {
    const issue = a.result.issues[index];
    if (issue) correction(layout, issue, n, context);
  }
}

const REWRITE_START = 60;

function rewrites(layout: PdfLayout, a: Assessment, { t }: PdfContext): void {
  const { m } = t;
  if (!a.result.rewrites.length) return;
  layout.gap(12);
  roomForHeading(layout, 6 + REWRITE_START, 70);
  heading(layout, m.report.rewritesTitle);
  for (const rewrite of a.result.rewrites) {
    layout.gap(6);
    layout.ensure(REWRITE_START);
    label(layout, m.report.yours, MARGIN, 8, 7, PALETTE.subtle);
    layout.gap(11);
    layout.text(rewrite.original, 'serif', 10.2, PALETTE.muted, { leading: 14.5 });
    layout.gap(4);
    label(layout, m.report.stronger, MARGIN, 8, 7, PALETTE.success);
    layout.gap(11);
    layout.text(rewrite.improved, 'serif', 10.2, PALETTE.ink, { leading: 14.5 });
    if (rewrite.why.trim()) {
      layout.gap(2);
      layout.text(rewrite.why, 'sans', 8.8, PALETTE.subtle, { leading: 12.5 });
    }
    layout.gap(6);
    layout.rule();
  }
}

function nextSteps(layout: PdfLayout, a: Assessment, { t }: PdfContext): void {
  if (!a.result.next_steps.length) return;
  layout.gap(18);
  roomForHeading(layout, 2 + 20, 60);
  heading(layout, t.m.report.nextSteps);
  layout.gap(2);
  a.result.next_steps.forEach((step, i) => {
    layout.ensure(20);
    layout.draw(`${i + 1}.`, MARGIN, layout.y - 11, 'serifBold', 10.5, PALETTE.clay);
    layout.text(step, 'sans', 9.8, PALETTE.ink, { x: 76, width: 461.28, leading: 14.5 });
    layout.gap(4);
  });
}

export function drawReport(layout: PdfLayout, doc: Document, a: Assessment, context: PdfContext, figure?: QuestionFigure): void {
  const { m } = context.t;
  drawReportHeader(layout, doc, a, context);
  layout.y = 633.89;
  const headline = overallLabel(a.result.overall, m);
  if (headline) layout.text(headline, 'serifBold', 19, PALETTE.ink, { leading: 24 });
  if (a.result.overall.summary.trim()) {
    layout.gap(4);
    layout.text(a.result.overall.summary, 'sans', 10, PALETTE.muted, { leading: 15 });
  }
  bandUp(layout, a, context);
  criteria(layout, a, context);
  const numbers = new Map<number, number>();
  essay(layout, doc, a, context, numbers, figure);
  corrections(layout, a, context, numbers);
  rewrites(layout, a, context);
  nextSteps(layout, a, context);
}
