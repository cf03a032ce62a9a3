import { describe, expect, it } from 'vitest';
import { DEFAULT_PREFS } from '../../prefs/record';
import { initialChoices, lengthCheck, minutesUsed, sendableMinimum, taskForExam } from './form-rules';
import { announcedKey, progressFraction, stageIndex, statusLine } from './progress';

describe('the assess form', () => {
  it.each([
    ['task1', 45],
    ['task2', 75],
    ['informal_letter', 30],
    ['formal_letter', 36],
    ['essay', 54],
    ['article', 54],
    ['free', 30],
  ])('needs at least the least text for %s: %i words', (task, least) => {
    const exam = task.startsWith('task') ? 'ielts_academic' : task === 'free' ? 'free' : 'cefr';
    expect(lengthCheck(exam, task, 0).least).toBe(least);
  });

  it('blocks 74 words for IELTS Task 2, lets 75 through and still warns that 250+ is asked for', () => {
    expect(lengthCheck('ielts_academic', 'task2', 74)).toMatchObject({ blocked: true, least: 75 });
    expect(lengthCheck('ielts_academic', 'task2', 75)).toMatchObject({ blocked: false, line: { kind: 'short', min: 250 } });
    expect(lengthCheck('ielts_academic', 'task2', 250).line).toEqual({ kind: 'enough' });
  });

  it('needs 30 words for free writing and shows no target', () => {
    expect(lengthCheck('free', 'free', 29)).toMatchObject({ blocked: true, least: 30, line: { kind: 'plain' } });
    expect(sendableMinimum(0)).toBe(30);
  });

  it.each([
    ['ielts_general', 'task2', 'task2'],
    ['cefr', 'task2', 'informal_letter'],
    ['free', 'essay', 'free'],
    ['ielts_academic', 'informal_letter', 'task1'],
  ] as const)('changing to %s from %s gives %s', (exam, task, next) => {
    expect(taskForExam(exam, task)).toBe(next);
  });

  it('starts from the preferences and the draft, with auto feedback in the interface language', () => {
    expect(initialChoices({ exam: 'cefr', task: 'essay' }, DEFAULT_PREFS, 'ru')).toEqual({
      mode: 'full',
      exam: 'cefr',
      task: 'essay',
      feedbackLanguage: 'ru',
    });
    expect(initialChoices(undefined, { defaultMode: 'quick', feedbackLanguage: 'en' }, 'uz')).toEqual({
      mode: 'quick',
      exam: 'ielts_academic',
      task: 'task2',
      feedbackLanguage: 'en',
    });
  });

  it.each([
    [{ docId: 'd', spent: 20 }, 0, 1],
    [{ docId: 'd', spent: 150 }, 900, 3],
    [{ docId: 'other', spent: 150 }, 900, 15],
    [{ docId: null, spent: 0 }, 20, 1],
    [{ docId: null, spent: 0 }, 0, undefined],
  ])('counts minutes used from timer %j and time spent %i as %j', (timer, timeSpent, minutes) => {
    expect(minutesUsed(timer, { id: 'd', timeSpent })).toBe(minutes);
  });
});

describe('the progress view', () => {
  it('grows towards 0.94 over the mode’s expected time and is full only when done', () => {
    expect(progressFraction(0, 'full', 'running')).toBe(0);
    expect(progressFraction(22_000, 'full', 'running')).toBeCloseTo(1 - Math.exp(-1.25), 6);
    expect(progressFraction(9000, 'quick', 'running')).toBeCloseTo(1 - Math.exp(-1.25), 6);
    expect(progressFraction(49_500, 'full', 'running')).toBeCloseTo(0.94, 2);
    expect(progressFraction(600_000, 'full', 'running')).toBe(0.94);
    expect(progressFraction(1000, 'full', 'done')).toBe(1);
  });

  it.each([
    [0.05, 'running', 0],
    [0.1, 'running', 1],
    [0.5, 'waiting', 0],
    [0.81, 'running', 5],
    [0.9, 'queued', 0],
    [0.9, 'submitting', 0],
  ] as const)('puts fraction %d in phase %s at stage %i', (fraction, phase, stage) => {
    expect(stageIndex(fraction, phase)).toBe(stage);
  });

  it('passes the scoring stage after about 28 seconds of a full assessment', () => {
    expect(stageIndex(progressFraction(27_000, 'full', 'running'), 'running')).toBe(4);
    expect(stageIndex(progressFraction(29_000, 'full', 'running'), 'running')).toBe(5);
  });

  it('holds the bar at its start while the centre cannot be reached, however long it has been', () => {
    expect(progressFraction(0, 'full', 'waiting')).toBe(0);
    expect(progressFraction(120_000, 'full', 'waiting')).toBe(0);
    expect(stageIndex(progressFraction(120_000, 'full', 'waiting'), 'waiting')).toBe(0);
  });

  it.each([
    ['queued', 2, { kind: 'position', n: 2 }],
    ['queued', null, { kind: 'queue' }],
    ['running', null, { kind: 'stage', stage: 4 }],
    ['submitting', null, { kind: 'stage', stage: 4 }],
  ] as const)('reads phase %s at position %j', (phase, position, line) => {
    expect(statusLine({ phase, position }, 4, 0)).toEqual(line);
  });

  it.each([
    // since, retry at, now → seconds to the next try, seconds of trying
    [0, 20_000, 0, 20, 0],
    [0, 20_000, 19_100, 1, 19],
    [0, 20_000, 20_000, 0, 20],
    [0, 20_000, 25_000, 0, 25],
    [10_000, 150_000, 130_400, 20, 120],
  ])('while waiting since %i with a try at %i, at %i says %i s to go after %i s', (since, retryAt, now, retryIn, tryingFor) => {
    expect(statusLine({ phase: 'waiting', position: 3, waitingSince: since, retryAt }, 4, now)).toEqual({ kind: 'waiting', retryIn, tryingFor });
  });

  it('tells a screen reader of each new try and each new place in the queue, not of every tick of the countdown', () => {
    const job = { phase: 'waiting' as const, position: null, waitingSince: 0, retryAt: 20_000 };
    const at = (now: number, j = job) => announcedKey(statusLine(j, 0, now), j);
    expect(at(1000)).toBe(at(15_000));
    expect(at(1000)).not.toBe(at(21_000, { ...job, retryAt: 44_000 }));
    const queued = (n: number) => ({ phase: 'queued' as const, position: n, retryAt: undefined });
    expect(announcedKey(statusLine(queued(2), 0, 0), queued(2))).not.toBe(announcedKey(statusLine(queued(1), 0, 0), queued(1)));
  });
});
