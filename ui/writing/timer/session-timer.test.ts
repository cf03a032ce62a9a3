import { describe, expect, it } from 'vitest';
import type { Document } from '../../library/document';
import { createSessionTimer } from './session-timer';
import { timerText, type TimerState, type TimerWarning } from './timer-state';

/** A timer on a fake monotonic clock, whose interval fires only when the test says so. */
function rig(docs: Array<Pick<Document, 'id' | 'timerMinutes' | 'timeSpent'>>) {
  let clock = 1_000;
  let ticker: (() => void) | null = null;
  const stored = new Map(docs.map((d) => [d.id, { ...d } as Document]));
  const writes: Array<{ id: string; patch: Partial<Document>; touch: boolean | undefined }> = [];
  const warnings: TimerWarning[] = [];
  const timer = createSessionTimer({
    now: () => clock,
    every: (tick) => {
      ticker = tick;
      return () => {
        if (ticker === tick) ticker = null;
      };
    },
    getDocument: (id) => stored.get(id),
    updateDocument: (id, patch, options) => {
      writes.push({ id, patch, touch: options?.touch });
      const doc = stored.get(id);
      if (doc) stored.set(id, { ...doc, ...patch });
    },
  });
  return {
    timer,
    writes,
    warnings,
    stored,
    ticking: () => ticker !== null,
    /** Runs `seconds` one-second ticks. */
    run(seconds: number) {
      for (let i = 0; i < seconds; i++) {
        clock += 1000;
        ticker?.();
      }
    },
    /** Moves the clock without a tick, as a throttled interval would. */
    wait(ms: number) {
      clock += ms;
    },
    tickOnce: () => ticker?.(),
    bind(id: string) {
      timer.bind(id, (w) => warnings.push(w));
    },
    text: () => timerText(timer.store.get()).text,
  };
}

describe('timerText', () => {
  const state = (limit: number, spent: number): TimerState => ({ docId: 'd', limit, spent, running: false, warned: false, ended: false });
  it.each([
    [0, 59.9, '00:59', false],
    [0, 0, '00:00', false],
    [40, 0, '40:00', false],
    [0, 125 * 60 + 30, '125:30', false],
    [40, 40 * 60 - 0.5, '00:00', false],
    [40, 40 * 60, '00:00', false],
    [40, 40 * 60 + 1, '+00:01', true],
    [20, 20 * 60 + 133, '+02:13', true],
  ])('limit %d, spent %d reads %s', (limit, spent, text, overtime) => {
    expect(timerText(state(limit, spent))).toEqual({ text, overtime });
  });
});

describe('session timer', () => {
  it('counts a 40-minute session down, warns at five minutes and at the end, then runs into overtime', () => {
    const r = rig([{ id: 'a', timerMinutes: 40, timeSpent: 0 }]);
    r.bind('a');
    expect(r.text()).toBe('40:00');
    r.timer.start();
    r.run(35 * 60 - 1);
    expect(r.warnings).toEqual([]);
    r.run(1);
    expect(r.warnings).toEqual(['five']);
    r.run(5 * 60 - 1);
    expect(r.warnings).toEqual(['five']);
    r.run(1);
    expect(r.warnings).toEqual(['five', 'end']);
    r.run(1);
    expect(r.text()).toBe('+00:01');
    r.run(1);
    expect(r.text()).toBe('+00:02');
    expect(r.warnings).toEqual(['five', 'end']);
  });

  it.each([
    ['CEFR informal letter, 10 minutes', 10, 0, 5 * 60, ['five'], 10 * 60, ['five', 'end']],
    ['a custom 8 minutes: one minute left, not five', 8, 0, 7 * 60, ['one'], 8 * 60, ['one', 'end']],
    ['a custom 8 minutes, nothing at five minutes left', 8, 0, 3 * 60, [], 7 * 60 - 1, []],
    ['a custom 2 minutes', 2, 0, 60, ['one'], 2 * 60, ['one', 'end']],
    ['a custom minute: only the end', 1, 0, 59, [], 60, ['end']],
    ['reopened with 40 s of 6 minutes left', 6, 6 * 60 - 40, 30, [], 40, ['end']],
    ['reopened with 37 of 40 spent', 40, 37 * 60, 60, [], 3 * 60, ['end']],
    ['reopened past the limit', 40, 41 * 60, 60, [], 60, []],
    ['untimed', 0, 0, 3600, [], 3600, []],
  ])('%s', (_name, minutes, spent, first, afterFirst, second, afterSecond) => {
    const r = rig([{ id: 'a', timerMinutes: minutes, timeSpent: spent }]);
    r.bind('a');
    r.timer.start();
    r.run(first);
    expect(r.warnings).toEqual(afterFirst);
    r.run(second - first);
    expect(r.warnings).toEqual(afterSecond);
  });

  it('adds the real time of a delayed tick', () => {
    const r = rig([{ id: 'a', timerMinutes: 0, timeSpent: 0 }]);
    r.bind('a');
    r.timer.start();
    r.run(3);
    r.wait(3000);
    r.tickOnce();
    expect(r.timer.store.get().spent).toBe(6);
    expect(r.text()).toBe('00:06');
  });

  it('counts the part-second since the last tick when paused, then adds nothing', () => {
    const r = rig([{ id: 'a', timerMinutes: 20, timeSpent: 0 }]);
    r.bind('a');
    r.timer.start();
    r.run(2);
    r.wait(400);
    r.timer.pause();
    expect(r.timer.store.get()).toMatchObject({ spent: 2.4, running: false });
    expect(r.ticking()).toBe(false);
    r.wait(5000);
    r.tickOnce();
    expect(r.timer.store.get().spent).toBe(2.4);
    expect(r.writes.at(-1)).toEqual({ id: 'a', patch: { timeSpent: 2 }, touch: false });
  });

  it('writes the time every 15 seconds of counting, never touching the edit time', () => {
    const r = rig([{ id: 'a', timerMinutes: 40, timeSpent: 0 }]);
    r.bind('a');
    r.timer.start();
    r.run(14);
    expect(r.writes).toEqual([]);
    r.run(1);
    r.run(15);
    expect(r.writes).toEqual([
      { id: 'a', patch: { timeSpent: 15 }, touch: false },
      { id: 'a', patch: { timeSpent: 30 }, touch: false },
    ]);
  });

  it('writes the time the moment it runs out, so the draft read again after a restart does not end twice', () => {
    const r = rig([{ id: 'a', timerMinutes: 10, timeSpent: 7 }]);
    r.bind('a');
    r.timer.start();
    r.run(593);
    expect(r.warnings).toEqual(['five', 'end']);
    const stored = r.stored.get('a')?.timeSpent ?? 0;
    expect(stored).toBe(600);
    // Nothing else was written after the end: what a restart reads is what is stored now.
    const again = rig([{ id: 'a', timerMinutes: 10, timeSpent: stored }]);
    again.bind('a');
    again.timer.start();
    again.run(60);
    expect(again.warnings).toEqual([]);
    expect(again.text()).toBe('+01:00');
  });

  it('a preset on a running timer stops it, sets the limit and clears the time spent', () => {
    const r = rig([{ id: 'a', timerMinutes: 40, timeSpent: 0 }]);
    r.bind('a');
    r.timer.start();
    r.run(12 * 60);
    r.timer.reset(20);
    expect(r.timer.store.get()).toMatchObject({ limit: 20, spent: 0, running: false, warned: false, ended: false });
    expect(r.text()).toBe('20:00');
    expect(r.ticking()).toBe(false);
    expect(r.stored.get('a')).toMatchObject({ timerMinutes: 20, timeSpent: 0 });
    expect(r.writes.at(-1)?.touch).toBe(false);
  });

  it('leaving and coming back restores the time, paused', () => {
    const r = rig([
      { id: 'a', timerMinutes: 40, timeSpent: 0 },
      { id: 'b', timerMinutes: 20, timeSpent: 0 },
    ]);
    r.bind('a');
    r.timer.start();
    r.run(90);
    r.timer.detach();
    expect(r.stored.get('a')?.timeSpent).toBe(90);
    r.bind('b');
    expect(r.text()).toBe('20:00');
    r.bind('a');
    expect(r.timer.store.get()).toMatchObject({ docId: 'a', spent: 90, running: false });
    expect(r.text()).toBe('38:30');
  });

  it('keeps counting but skips writes while the bound document is gone', () => {
    const r = rig([{ id: 'a', timerMinutes: 40, timeSpent: 0 }]);
    r.bind('a');
    r.timer.start();
    r.stored.delete('a');
    r.run(30);
    expect(r.timer.store.get().spent).toBe(30);
    expect(r.writes).toEqual([]);
  });

  it('binds an unknown document as untimed with nothing spent, and starts only when bound', () => {
    const r = rig([]);
    r.timer.start();
    expect(r.timer.store.get().running).toBe(false);
    r.bind('missing');
    expect(r.timer.store.get()).toMatchObject({ docId: 'missing', limit: 0, spent: 0 });
  });
});
