import { describe, expect, it } from 'vitest';
import { normaliseAssessments } from '../../model/stored';
import { normaliseResult } from '../../model/result';
import { historyChart, withoutYear } from './chart-geometry';
import { arcPath, bandTicks, cellFills, dialValue, levelSegments, polar } from './dial-geometry';

const overall = (sent: unknown) => normaliseResult({ overall: sent })!.overall;

describe('the score dial', () => {
  it('measures angles clockwise from straight up around the centre', () => {
    expect(polar(0)).toEqual({ x: 124, y: 22 });
    expect(polar(90)).toEqual({ x: 226, y: 124 });
    expect(polar(225)).toEqual({ x: 51.88, y: 196.12 });
  });

  it('draws the 270° track as a large clockwise arc', () => {
    expect(arcPath(225, 495)).toBe('M 51.88 196.12 A 102 102 0 1 1 196.12 196.12');
    expect(arcPath(225, 270)).toContain(' 0 0 1 ');
  });

  it.each([
    [{ band: 6.5 }, 6.5, 6.5 / 9],
    [{ score: 7, scale: 'ielts_band' }, 7, 7 / 9],
    [{ score: 72, scale: 'percent' }, null, 0.72],
    [{ score: 100, scale: 'percent' }, null, 1],
    [{ level: 'B2', score: 68 }, null, 0.68],
  ])('shows %j as band %j filling %d of the arc', (sent, band, fraction) => {
    const value = dialValue(overall(sent));
    expect(value.band).toBe(band);
    expect(value.fraction).toBeCloseTo(fraction, 6);
  });

  it('lights four of six segments for B2, each 41° wide with 4° gaps', () => {
    const segments = levelSegments('B2');
    expect(segments.map((s) => s.lit)).toEqual([true, true, true, true, false, false]);
    expect(segments[0]).toMatchObject({ level: 'A1', from: 227, to: 268 });
    expect(segments[5]).toMatchObject({ level: 'C2', from: 452, to: 493 });
    expect(levelSegments(null).some((s) => s.lit)).toBe(false);
  });

  it('puts ten ticks from 0 to 9 with the numbers 0, 3, 5, 7 and 9', () => {
    const ticks = bandTicks();
    expect(ticks).toHaveLength(10);
    expect(ticks.filter((t) => t.label).map((t) => t.value)).toEqual([0, 3, 5, 7, 9]);
    expect(ticks[9]?.from).toEqual(polar(495, 80));
  });

  it.each([
    [6.5, 9, [1, 1, 1, 1, 1, 1, 0.5, 0, 0]],
    [75, 100, [1, 1, 1, 1, 1, 1, 1, 0.5, 0, 0]],
    [3, 4, [1, 1, 1, 0]],
    [2, 0, []],
  ])('fills band cells for %d of %d', (score, max, fills) => {
    expect(cellFills(score, max)).toEqual(fills);
  });
});

describe('the history chart', () => {
  const list = (...sent: Array<[string, unknown, string?]>) =>
    normaliseAssessments(sent.map(([id, o, mode]) => ({ id, createdAt: '2025-03-05T09:00:00Z', result: { overall: o, mode } })));

  it('draws band results oldest first on a band scale one band either side', () => {
    // Newest first, as the document keeps them.
    const chart = historyChart(list(['a3', { band: 7 }], ['a2', { band: 6.5 }, 'quick'], ['a1', { band: 5.5 }]));
    expect(chart.points.map((p) => p.id)).toEqual(['a1', 'a2', 'a3']);
    expect(chart.points.map((p) => p.x)).toEqual([76, 331, 586]);
    expect(chart.points.map((p) => p.label)).toEqual(['5.5', '≈6.5', '7.0']);
    expect(chart.grid.map((g) => g.value)).toEqual([4, 5, 6, 7, 8]);
    expect(chart.points[0]?.y).toBe(20 + (1 - 1.5 / 4) * 124);
    expect(chart.grid[4]?.y).toBe(20);
    expect(chart.area.endsWith('L 586 144 L 76 144 Z')).toBe(true);
  });

  it('draws a history that mixes bands with a CEFR result on the 0 to 100 scale', () => {
    const chart = historyChart(list(['a2', { level: 'B2', score: 68 }], ['a1', { band: 6 }]));
    expect(chart.grid.map((g) => g.value)).toEqual([0, 25, 50, 75, 100]);
    expect(chart.points.map((p) => p.y)).toEqual([136.56, 59.68]);
  });

  it('keeps the band scale inside 0 to 9 and gives a flat history a span', () => {
    const chart = historyChart(list(['a2', { band: 9 }], ['a1', { band: 9 }]));
    expect(chart.grid.map((g) => g.value)).toEqual([8, 9]);
  });

  it.each([
    ['5-mart 2025', '5-mart'],
    ['5 Mar 2025', '5 Mar'],
    ['5 мар. 2025 г.', '5 мар.'],
    ['Mar 5, 2025', 'Mar 5'],
  ])('drops the year of %s', (date, short) => {
    expect(withoutYear(date)).toBe(short);
  });
});
