export interface TimerState {
  docId: string | null;
  /** Minutes; 0 for an untimed session. */
  limit: number;
  /** Seconds, with fractions. */
  spent: number;
  running: boolean;
  /** The warning before the end (five minutes, or one in a short session) was given, or is not due. */
  warned: boolean;
  /** The time-up warning was given, or is not due. */
  ended: boolean;
}

/** Five minutes left; one minute left of a session too short for the five-minute warning; the end. */
export type TimerWarning = 'five' | 'one' | 'end';

export const IDLE_TIMER: TimerState = { docId: null, limit: 0, spent: 0, running: false, warned: false, ended: false };

export function isOvertime({ limit, spent }: TimerState): boolean {
  return limit > 0 && spent > limit * 60;
}

/** Time left against a limit, time used without one; "+" and the time past the limit in overtime. */
export function timerText({ limit, spent }: TimerState): { text: string; overtime: boolean } {
  const value = limit > 0 ? limit * 60 - spent : spent;
  const overtime = limit > 0 && value < 0;
  const whole = Math.floor(Math.abs(value));
  const two = (n: number) => String(n).padStart(2, '0');
  return { text: `${overtime ? '+' : ''}${two(Math.floor(whole / 60))}:${two(whole % 60)}`, overtime };
}

/** The share of the limit spent, for the pill's dial: 0 when untimed, at most 1. */
export function timerFraction({ limit, spent }: TimerState): number {
  return limit > 0 ? Math.min(1, spent / (limit * 60)) : 0;
}

/** The main action's word: pause a running timer, resume a started one, else start. */
export function timerAction(state: TimerState): 'pause' | 'resume' | 'start' {
  if (state.running) return 'pause';
  return state.spent > 0 ? 'resume' : 'start';
}
