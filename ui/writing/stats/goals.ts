export function readingMinutes(words: number): number {
  // Math.round takes halves up for positive numbers, as the reading time wants.
  return Math.max(1, Math.round(words / 220));
}

export type TargetState = 'none' | 'toGo' | 'reached';

export interface TargetProgress {
  state: TargetState;
  /** Fill of the ring and the pill's bar, 0 to 1. */
  fraction: number;
  /** Words still missing; 0 unless the state is "toGo". */
  toGo: number;
}

export function targetProgress(words: number, target: number): TargetProgress {
  if (!(target > 0)) return { state: 'none', fraction: 0, toGo: 0 };
  if (words >= target) return { state: 'reached', fraction: 1, toGo: 0 };
  return { state: 'toGo', fraction: Math.min(1, Math.max(0, words / target)), toGo: target - words };
}
