import type { Document } from '../../library/document';
import type { UpdateOptions } from '../../library/model';
import { createStore, type Store } from '../../store/store';
import { IDLE_TIMER, type TimerState, type TimerWarning } from './timer-state';

export interface TimerDeps {
  /** A monotonic clock in milliseconds. */
  now(): number;
  /** Calls `tick` every `ms` until the returned action stops it. */
  every(tick: () => void, ms: number): () => void;
  getDocument(id: string): Document | undefined;
  updateDocument(id: string, patch: Partial<Document>, options?: UpdateOptions): void;
}

export type WarningHandler = (warning: TimerWarning) => void;

export interface SessionTimer {
  store: Store<TimerState>;
  bind(docId: string, onWarning: WarningHandler): void;
  start(): void;
  pause(): void;
  reset(limit?: number): void;
  detach(): void;
}

const TICK_MS = 1000;
const WRITE_EVERY_S = 15;
const WARN_BEFORE_S = 300;
const WARN_MIN_LIMIT = 10;
const SHORT_WARN_BEFORE_S = 60;
const SHORT_WARN_MIN_LIMIT = 2;

/**
 * The warning before the end a limit gets: five minutes before it from ten minutes up. A shorter session, where five
 * minutes would be half the time or more, is told when one minute is left, from two minutes up.
 */
function warningBefore(limit: number): { warning: TimerWarning; seconds: number } | null {
  if (limit >= WARN_MIN_LIMIT) return { warning: 'five', seconds: WARN_BEFORE_S };
  if (limit >= SHORT_WARN_MIN_LIMIT) return { warning: 'one', seconds: SHORT_WARN_BEFORE_S };
  return null;
}

/** The one session timer: it belongs to the bound document, whose `timerMinutes` and `timeSpent` it reads and writes. */
export function createSessionTimer(deps: TimerDeps): SessionTimer {
  const store = createStore<TimerState>(IDLE_TIMER);
  let stopTicking: (() => void) | null = null;
  let lastTick = 0;
  let unwritten = 0;
  let onWarning: WarningHandler | null = null;

  function write(patch: Partial<Document> = {}): void {
    const { docId, spent } = store.get();
    unwritten = 0;
    if (docId === null || !deps.getDocument(docId)) return;
    // Timing is not an edit: it moves neither the edit time nor a linked file.
    deps.updateDocument(docId, { timeSpent: Math.round(spent), ...patch }, { touch: false });
  }

  function halt(): void {
    stopTicking?.();
    stopTicking = null;
  }

  function tick(): void {
    const now = deps.now();
    // Measured, not assumed: a late or throttled tick still adds the time that really passed.
    const elapsed = Math.max(0, (now - lastTick) / 1000);
    lastTick = now;
    const state = store.get();
    if (!state.running) return;
    const next = { ...state, spent: state.spent + elapsed };
    const warnings: TimerWarning[] = [];
    if (next.limit > 0) {
      const remaining = next.limit * 60 - next.spent;
      const before = warningBefore(next.limit);
      if (!next.warned && before && remaining > 0 && remaining <= before.seconds) {
        next.warned = true;
        warnings.push(before.warning);
      }
      if (!next.ended && remaining <= 0) {
        next.ended = true;
        warnings.push('end');
      }
    }
    store.set(next);
    for (const warning of warnings) onWarning?.(warning);
    unwritten += elapsed;
    // The end is written at once: a restart must find the time over, and not announce its end a second time.
    if (unwritten >= WRITE_EVERY_S || warnings.includes('end')) write();
  }

  function start(): void {
    const state = store.get();
    if (state.docId === null || state.running) return;
    lastTick = deps.now();
    store.set({ ...state, running: true });
    stopTicking = deps.every(tick, TICK_MS);
  }

  function pause(): void {
    if (!store.get().running) return;
    tick();
    halt();
    store.set({ ...store.get(), running: false });
    write();
  }

  function detach(): void {
    if (store.get().running) pause();
    else if (unwritten > 0) write();
    halt();
    onWarning = null;
  }

  function bind(docId: string, handler: WarningHandler): void {
    detach();
    const doc = deps.getDocument(docId);
    const limit = doc?.timerMinutes ?? 0;
    const spent = doc?.timeSpent ?? 0;
    unwritten = 0;
    onWarning = handler;
    // A warning whose moment had passed before the draft was opened is not given.
    store.set({
      docId,
      limit,
      spent,
      running: false,
      warned: limit * 60 - spent <= (warningBefore(limit)?.seconds ?? 0),
      ended: limit > 0 && spent >= limit * 60,
    });
  }

  function reset(limit?: number): void {
    halt();
    const state = store.get();
    const next = limit ?? state.limit;
    store.set({ ...state, limit: next, spent: 0, running: false, warned: false, ended: false });
    write({ timeSpent: 0, timerMinutes: next });
  }

  return { store, bind, start, pause, reset, detach };
}
