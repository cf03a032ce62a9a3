// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { QUIET_MS, whenQuiet } from './time-up';

describe('whenQuiet', () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  const key = () => window.dispatchEvent(new KeyboardEvent('keydown', { key: 'a' }));

  it('waits for the keys to rest, however long the student types', () => {
    const open = vi.fn();
    whenQuiet(open);
    for (let i = 0; i < 20; i++) {
      vi.advanceTimersByTime(QUIET_MS - 100);
      key();
    }
    expect(open).not.toHaveBeenCalled();
    vi.advanceTimersByTime(QUIET_MS);
    expect(open).toHaveBeenCalledTimes(1);
    key();
    vi.advanceTimersByTime(QUIET_MS * 2);
    expect(open).toHaveBeenCalledTimes(1);
  });

  it('opens nothing once cancelled', () => {
    const open = vi.fn();
    const cancel = whenQuiet(open);
    vi.advanceTimersByTime(QUIET_MS - 1);
    cancel();
    vi.advanceTimersByTime(QUIET_MS);
    expect(open).not.toHaveBeenCalled();
  });
});
