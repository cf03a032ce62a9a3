import type { AssessmentMode } from '../protocol';
import { EXPECTED_MS, type JobPhase } from '../job-runner';

export const STAGE_THRESHOLDS = [0, 0.1, 0.27, 0.45, 0.63, 0.8] as const;
export const CLOCK_MS = 250;

/** An estimate scaled to the mode's usual time; it never claims completion before the answer. */
export function progressFraction(elapsedMs: number, mode: AssessmentMode, phase: JobPhase): number {
  if (phase === 'done') return 1;
  const t = Math.max(0, elapsedMs) / EXPECTED_MS[mode];
  return Math.min(0.94, 1 - Math.exp(-1.25 * t));
}

export function stageIndex(fraction: number, phase: JobPhase): number {
  if (phase === 'queued' || phase === 'submitting') return 0;
  let stage = 0;
  STAGE_THRESHOLDS.forEach((threshold, i) => {
    if (threshold <= fraction) stage = i;
  });
  return stage;
}

export type StatusLine = { kind: 'waiting' } | { kind: 'position'; n: number } | { kind: 'queue' } | { kind: 'stage'; stage: number };

export function statusLine(phase: JobPhase, position: number | null, stage: number): StatusLine {
  if (phase === 'waiting') return { kind: 'waiting' };
  if (phase === 'queued') return position !== null && position >= 1 ? { kind: 'position', n: position } : { kind: 'queue' };
  return { kind: 'stage', stage };
}
