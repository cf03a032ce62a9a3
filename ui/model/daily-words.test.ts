import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { streakDays, weekSeries, wordsToday } from './daily-words';

// Local calendar days are what count, so these run in a zone with a clock change.
let zone: string | undefined;
beforeEach(() => {
  zone = process.env.TZ;
  process.env.TZ = 'Europe/London';
});
afterEach(() => {
  if (zone === undefined) delete process.env.TZ;
  else process.env.TZ = zone;
});

const at = (y: number, m: number, d: number, h = 12) => new Date(y, m - 1, d, h);

describe('weekSeries', () => {
  it('crosses a month boundary oldest first, ending today', () => {
    const series = weekSeries({ '2025-02-27': 40, '2025-03-02': 15 }, 7, at(2025, 3, 2));
    expect(series).toEqual([
      { day: '2025-02-24', words: 0 },
      { day: '2025-02-25', words: 0 },
      { day: '2025-02-26', words: 0 },
      { day: '2025-02-27', words: 40 },
      { day: '2025-02-28', words: 0 },
      { day: '2025-03-01', words: 0 },
      { day: '2025-03-02', words: 15 },
    ]);
  });

  it.each([
    ['the spring change', at(2025, 4, 1, 0), '2025-03-26'],
    ['the autumn change', at(2025, 10, 29, 23), '2025-10-23'],
  ])('keeps seven distinct days across %s', (_name, now, first) => {
    const days = weekSeries({}, 7, now).map((d) => d.day);
    expect(new Set(days).size).toBe(7);
    expect(days[0]).toBe(first);
  });
});

describe('streakDays', () => {
  const today = at(2025, 3, 30, 0);
  it.each([
    ['yesterday and the day before, none today', { '2025-03-29': 5, '2025-03-28': 9 }, 2],
    ['today as well', { '2025-03-30': 1, '2025-03-29': 5, '2025-03-28': 9 }, 3],
    ['a gap yesterday ends it', { '2025-03-28': 9, '2025-03-27': 3 }, 0],
    ['only today', { '2025-03-30': 12 }, 1],
    ['zero words do not count', { '2025-03-29': 0, '2025-03-28': 9 }, 0],
    ['across the clock change and a month', { '2025-03-29': 1, '2025-03-28': 1, '2025-03-27': 1, '2025-03-26': 1, '2025-02-28': 1 }, 4],
  ])('%s', (_name, activity, n) => {
    expect(streakDays(activity, today)).toBe(n);
  });

  it('stops at 400 days', () => {
    const activity: Record<string, number> = {};
    for (const { day } of weekSeries({}, 500, today)) activity[day] = 1;
    expect(streakDays(activity, today)).toBe(400);
  });
});

describe('wordsToday', () => {
  it('reads the local day, 0 when absent', () => {
    expect(wordsToday({ '2025-03-30': 12 }, at(2025, 3, 30, 0))).toBe(12);
    expect(wordsToday({ '2025-03-29': 12 }, at(2025, 3, 30, 0))).toBe(0);
  });
});
