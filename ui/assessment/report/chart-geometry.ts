import type { Assessment } from '../../model/result';
import { resultScoreText, scoreText } from '../../model/score-text';

export const CHART = { width: 640, height: 180, left: 76, span: 510, top: 20, plot: 124, base: 144, gridFrom: 40, gridTo: 600, labelX: 30, dateY: 166 };

export interface ChartPoint {
  id: string;
  x: number;
  y: number;
  label: string;
  time: number;
}

export interface ChartModel {
  points: ChartPoint[];
  grid: { value: number; y: number }[];
  line: string;
  area: string;
}

/** The history chart of a document's assessments (newest first in the document, oldest first on the chart). */
export function historyChart(assessments: readonly Assessment[]): ChartModel {
  const oldest = [...assessments].reverse();
  const values = oldest.map((a) => scoreText(a.result.overall).value ?? 0);
  const bandScale = oldest.every((a) => a.result.overall.scale === 'ielts_band');
  let lo = 0;
  let hi = 100;
  let gridValues = [0, 25, 50, 75, 100];
  if (bandScale && values.length) {
    lo = Math.max(0, Math.floor(Math.min(...values) - 1));
    hi = Math.min(9, Math.ceil(Math.max(...values) + 1));
    gridValues = [];
    for (let v = Math.ceil(lo); v <= hi; v++) gridValues.push(v);
  }
  const spanOf = hi - lo || 1;
  const y = (v: number) => Math.round((CHART.top + (1 - (v - lo) / spanOf) * CHART.plot) * 100) / 100;
  const x = (i: number) => Math.round((CHART.left + (i * CHART.span) / Math.max(1, oldest.length - 1)) * 100) / 100;
  const points = oldest.map((a, i) => ({
    id: a.id,
    x: x(i),
    y: y(values[i] ?? 0),
    label: resultScoreText(a.result),
    time: Date.parse(a.createdAt),
  }));
  const line = points.map((p, i) => `${i ? 'L' : 'M'} ${p.x} ${p.y}`).join(' ');
  const first = points[0];
  const last = points[points.length - 1];
  const area = first && last ? `${line} L ${last.x} ${CHART.base} L ${first.x} ${CHART.base} Z` : '';
  return { points, grid: gridValues.map((value) => ({ value, y: y(value) })), line, area };
}

/** The short date without its trailing year: the chart's points are close in time. */
export function withoutYear(date: string): string {
  return date.replace(/[\s,]*\d{4}(?:\s*г\.)?$/, '');
}
