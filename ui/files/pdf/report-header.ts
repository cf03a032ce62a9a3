import type { Document } from '../../library/document';
import { taskHeading } from '../../model/tasks';
import type { Assessment } from '../../model/result';
import { CEFR_LEVELS } from '../../model/result';
import { assessedTime, isBandScale, modelLabel, roundedScore, scoreText } from '../../model/score-text';
import { colour } from './colour';
import type { PdfContext } from './context';
import type { PdfLayout } from './layout';
import { applicationMark, scoreRing } from './shapes';
import { PAGE_HEIGHT, PAGE_WIDTH, PALETTE } from './theme';

const TEXT_WIDTH = 339.28;
const PEOPLE_SEP = '   ·   ';

/** What the ring shows: the score without the estimate sign, how full it is, and its caption. */
export function ringFigures(a: Assessment, outOf: string): { text: string; fraction: number; caption: string } {
  const { overall } = a.result;
  const score = scoreText(overall);
  if (overall.level) {
    return {
      text: score.text,
      fraction: (CEFR_LEVELS.indexOf(overall.level) + 1) / 6,
      caption: `${roundedScore(overall.score)} / 100`,
    };
  }
  if (isBandScale(overall)) return { text: score.text, fraction: (score.value ?? 0) / 9, caption: outOf };
  return { text: score.text, fraction: overall.score / 100, caption: '' };
}

export function drawReportHeader(layout: PdfLayout, doc: Document, a: Assessment, { t, student, centre }: PdfContext): void {
  const { m } = t;
  const { page } = layout;
  page.drawRectangle({ x: 0, y: PAGE_HEIGHT - 178, width: PAGE_WIDTH, height: 178, color: colour(PALETTE.night) });
  page.drawCircle({ x: 525.28, y: 801.89, size: 120, color: colour(PALETTE.spark), opacity: 0.08 });
  page.drawCircle({ x: 485.28, y: 751.89, size: 70, color: colour(PALETTE.amber), opacity: 0.06 });
  applicationMark(page, 58, 807.89, 16, PALETTE.amber);
  layout.draw('Lumora Writer', 80, 794.89, 'sansBold', 9, PALETTE.cream);

  layout.drawFitted(m.pdf.reportTitle, 58, 755.89, 'serifBold', 25, 17, TEXT_WIDTH, PALETTE.cream);
  layout.drawFitted(doc.title, 58, 733.89, 'serifItalic', 13, 10, TEXT_WIDTH, PALETTE.amber);

  const time = assessedTime(a.createdAt);
  const people = [
    student && `${m.pdf.student}: ${student}`,
    centre && `${m.pdf.centre}: ${centre}`,
    time !== null && `${m.pdf.date}: ${t.date(time, true)}`,
  ].filter(Boolean);
  layout.drawFitted(people.join(PEOPLE_SEP), 58, 709.89, 'sans', 8.5, 7, TEXT_WIDTH, PALETTE.creamMuted);

  const words = a.result.word_count.count || a.wordCount;
  const task = [taskHeading(m, a), t.plural(m.common.words, words)];
  if (a.result.model) task.push(modelLabel(a.result.model));
  layout.drawFitted(task.join(PEOPLE_SEP), 58, 693.89, 'sans', 8.5, 7, TEXT_WIDTH, PALETTE.creamMuted);

  const ring = ringFigures(a, t.fmt(m.report.outOf, { max: 9 }));
  scoreRing(layout, 419.28, 811.89, 118, Number.isFinite(ring.fraction) ? ring.fraction : 0, ring.text, ring.caption);
}

