import type { AssessmentMode } from '../../centre/protocol';
import type { JobPhase } from '../../centre/protocol';
import { EXPECTED_MS, type AssessmentJob } from '../job-runner';

export const STAGE_THRESHOLDS = [0, 0.1, 0.27, 0.45, 0.63, 0.8] as const;
export const CLOCK_MS = 250;

/**
 * An estimate scaled to the mode's usual time; it never claims completion before the answer. While the
 * centre cannot be reached nothing is being assessed, so the bar stays at its start.
 */
export function progressFraction(elapsedMs: number, mode: AssessmentMode, phase: JobPhase): number {
  if (phase === 'done') return 1;
  if (phase === 'waiting') return 0;
  const t = Math.max(0, elapsedMs) / EXPECTED_MS[mode];
  return Math.min(0.94, 1 - Math.exp(-1.25 * t));
}

export function stageIndex(fraction: number, phase: JobPhase): number {
  if (phase === 'queued' || phase === 'submitting' || phase === 'waiting') return 0;
  let stage = 0;
  STAGE_THRESHOLDS.forEach((threshold, i) => {
    if (threshold <= fraction) stage = i;
  });
  return stage;
}

/** `retryIn`: whole seconds to the next try, 0 once it is on its way; `tryingFor`: whole seconds since tries began failing. */
export type StatusLine =
  | { kind: 'waiting'; retryIn: number; tryingFor: number }
  | { kind: 'position'; n: number }
  | { kind: 'queue' }
  | { kind: 'stage'; stage: number };

export function statusLine(job: Pick<AssessmentJob, 'phase' | 'position' | 'waitingSince' | 'retryAt'>, stage: number, now: number): StatusLine {
  if (job.phase === 'waiting') {
    return {
      kind: 'waiting',
      retryIn: job.retryAt === undefined ? 0 : Math.max(0, Math.ceil((job.retryAt - now) / 1000)),
      tryingFor: job.waitingSince === undefined ? 0 : Math.max(0, Math.floor((now - job.waitingSince) / 1000)),
    };
  }
  if (job.phase === 'queued') return job.position !== null && job.position >= 1 ? { kind: 'position', n: job.position } : { kind: 'queue' };
  return { kind: 'stage', stage };
}

/**
 * What a screen reader is told: the line as it stands when the job's state changes, not every tick of the
 * countdown (a new try, a new place in the queue, a new stage).
 */
export function announcedKey(line: StatusLine, job: Pick<AssessmentJob, 'retryAt'>): string {
  switch (line.kind) {
    case 'waiting':
      return `waiting:${job.retryAt ?? ''}`;
    case 'position':
      return `position:${line.n}`;
    case 'queue':
      return 'queue';
    case 'stage':
      return `stage:${line.stage}`;
  }
}
