export const SPARK_WIDTH = 260;
export const SPARK_HEIGHT = 54;

export interface SparkPoint {
  x: number;
  y: number;
}

const oneDecimal = (n: number) => Math.round(n * 10) / 10;

/** Points of the band sparkline in its 260 × 54 box; half a band of air above and below. */
export function sparklinePoints(values: readonly number[]): SparkPoint[] {
  const lo = Math.min(...values) - 0.5;
  const hi = Math.max(...values) + 0.5;
  const step = 244 / Math.max(1, values.length - 1);
  return values.map((value, i) => ({
    x: oneDecimal(8 + i * step),
    y: oneDecimal(46 - ((value - lo) / (hi - lo)) * 38),
  }));
}

export function sparklinePath(points: readonly SparkPoint[]): string {
  return points.map((p, i) => `${i === 0 ? 'M' : 'L'}${p.x} ${p.y}`).join(' ');
}

/** The line closed down to the box's bottom edge, for the fading fill. */
export function sparklineArea(points: readonly SparkPoint[]): string {
  const first = points[0];
  const last = points[points.length - 1];
  if (!first || !last) return '';
  return `${sparklinePath(points)} L${last.x} ${SPARK_HEIGHT} L${first.x} ${SPARK_HEIGHT} Z`;
}

/** The change from the result before, when there are two that differ. */
export function bandChange(values: readonly number[]): number | null {
  if (values.length < 2) return null;
  const last = values[values.length - 1] as number;
  const before = values[values.length - 2] as number;
  return last === before ? null : Math.round((last - before) * 10) / 10;
}

/** Bar heights of the week: a share of the larger of 60 and the busiest day, never below 4 %. */
export function barHeights(words: readonly number[]): number[] {
  const scale = Math.max(60, ...words);
  return words.map((w) => Math.max(0.04, w / scale));
}
