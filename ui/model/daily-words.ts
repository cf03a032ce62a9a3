/** Words gained per local day (YYYY-MM-DD); the library stores it as it is. */
export type Activity = Record<string, number>;

/** The local calendar date as YYYY-MM-DD: a day is the student's day, not UTC's. */
export function dayKey(time: Date | number = Date.now()): string {
  const d = new Date(time);
  const two = (n: number) => String(n).padStart(2, '0');
  return `${d.getFullYear()}-${two(d.getMonth() + 1)}-${two(d.getDate())}`;
}

export interface DayWords {
  day: string;
  words: number;
}

function wordsOn(activity: Activity, day: string): number {
  const n = activity[day];
  return typeof n === 'number' && Number.isFinite(n) ? n : 0;
}

// Calendar arithmetic on local midnights: a day is never 24 hours by assumption, so a clock change cannot skip or repeat one.
function daysBefore(now: Date, back: number): Date {
  return new Date(now.getFullYear(), now.getMonth(), now.getDate() - back);
}

/** The last `days` calendar days, oldest first, ending with today. */
export function weekSeries(activity: Activity, days = 7, now: Date | number = Date.now()): DayWords[] {
  const today = new Date(now);
  const series: DayWords[] = [];
  for (let back = days - 1; back >= 0; back--) {
    const day = dayKey(daysBefore(today, back));
    series.push({ day, words: wordsOn(activity, day) });
  }
  return series;
}

const STREAK_LIMIT = 400;

/** Days written in a row up to today; a today without words yet does not break the streak. */
export function streakDays(activity: Activity, now: Date | number = Date.now()): number {
  const today = new Date(now);
  let streak = 0;
  for (let back = 0; back < STREAK_LIMIT; back++) {
    if (wordsOn(activity, dayKey(daysBefore(today, back))) > 0) streak++;
    else if (back > 0) break;
  }
  return streak;
}

export function wordsToday(activity: Activity, now: Date | number = Date.now()): number {
  return wordsOn(activity, dayKey(now));
}
