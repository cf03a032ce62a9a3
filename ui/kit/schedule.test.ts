// @vitest-environment happy-dom
import { afterEach, describe, expect, it, vi } from 'vitest';
import { afterFrame, INPUT_QUIET_MS, whenIdle, whenInputQuiet } from './schedule';

afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

describe('afterFrame', () => {
  it('runs once the next frame has been drawn, not in the frame itself, and not at all once cancelled', () => {
    vi.useFakeTimers();
    const frames: FrameRequestCallback[] = [];
    vi.stubGlobal('requestAnimationFrame', (callback: FrameRequestCallback) => frames.push(callback));
    vi.stubGlobal('cancelAnimationFrame', (id: number) => frames.splice(id - 1, 1, () => undefined));
    const work = vi.fn();
    const cancelled = vi.fn();
    afterFrame(work);
    afterFrame(cancelled)();
    vi.advanceTimersByTime(50);
    expect(work).not.toHaveBeenCalled();
    for (const frame of frames) frame(0);
    expect(work).not.toHaveBeenCalled();
    vi.advanceTimersByTime(0);
    expect(work).toHaveBeenCalledOnce();
    expect(cancelled).not.toHaveBeenCalled();
  });
});

describe('whenIdle', () => {
  it('waits 600 ms where the engine has no idle callbacks', () => {
    vi.useFakeTimers();
    vi.stubGlobal('requestIdleCallback', undefined);
    const work = vi.fn();
    whenIdle(work);
    vi.advanceTimersByTime(599);
    expect(work).not.toHaveBeenCalled();
    vi.advanceTimersByTime(1);
    expect(work).toHaveBeenCalledOnce();
  });

  it('hands the work to the idle callback where there is one', () => {
    const idle = vi.fn();
    vi.stubGlobal('requestIdleCallback', idle);
    const work = () => undefined;
    whenIdle(work);
    expect(idle).toHaveBeenCalledWith(work);
  });
});

describe('whenInputQuiet', () => {
  it('runs after its delay, and holds back while keys, clicks and scrolls keep coming', () => {
    vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout', 'performance'] });
    const work = vi.fn();
    whenInputQuiet(work, 20);
    vi.advanceTimersByTime(20);
    expect(work).toHaveBeenCalledOnce();

    const later = vi.fn();
    window.dispatchEvent(new Event('pointerdown'));
    whenInputQuiet(later, 20);
    for (const type of ['keydown', 'click', 'input', 'wheel']) {
      vi.advanceTimersByTime(100);
      expect(later).not.toHaveBeenCalled();
      window.dispatchEvent(new Event(type));
    }
    vi.advanceTimersByTime(INPUT_QUIET_MS - 1);
    expect(later).not.toHaveBeenCalled();
    vi.advanceTimersByTime(1);
    expect(later).toHaveBeenCalledOnce();
  });
});
