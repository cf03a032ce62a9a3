// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { finishSplash, SPLASH_MIN_MS, SPLASH_MIN_REDUCED_MS, type SplashState } from './splash';

function page() {
  document.documentElement.className = 'splashing';
  document.body.innerHTML = '<div id="splash"></div><div id="root"></div>';
  return document.documentElement;
}

beforeEach(() => {
  vi.useFakeTimers();
});
afterEach(() => vi.useRealTimers());

describe('finishSplash', () => {
  it.each([
    ['not reduced', false, SPLASH_MIN_MS],
    ['reduced', true, SPLASH_MIN_REDUCED_MS],
  ])('keeps the splash for its minimum from the pre-paint clock when %s', (_name, reduced, minimum) => {
    const root = page();
    const state: SplashState = { start: performance.now() - 200, reduced, skip: false };
    finishSplash(document, state);
    vi.advanceTimersByTime(minimum - 201);
    expect(root.classList.contains('splashing')).toBe(true);
    vi.advanceTimersByTime(1);
    expect(root.classList.contains('splashing')).toBe(false);
    expect(root.classList.contains('app-in')).toBe(true);
    expect(document.getElementById('splash')?.classList.contains('out')).toBe(true);
    vi.advanceTimersByTime(600);
    expect(document.getElementById('splash')).toBeNull();
  });

  it('ends at once when the user already skipped, and on a later skip', () => {
    const root = page();
    finishSplash(document, { start: performance.now(), reduced: false, skip: false, skipped: true });
    expect(root.classList.contains('app-in')).toBe(true);

    const later = page();
    const state: SplashState = { start: performance.now(), reduced: false, skip: false };
    finishSplash(document, state);
    expect(later.classList.contains('splashing')).toBe(true);
    state.onSkip?.();
    expect(later.classList.contains('splashing')).toBe(false);
  });

  it('shows the interface without splash or entrance with nosplash', () => {
    const root = page();
    finishSplash(document, { start: performance.now(), reduced: false, skip: true });
    expect(root.classList.contains('splashing')).toBe(false);
    expect(root.classList.contains('app-in')).toBe(false);
    expect(document.getElementById('splash')).toBeNull();
  });

  it('resolves when the splash starts to leave, not before', async () => {
    page();
    let left = false;
    void finishSplash(document, { start: performance.now(), reduced: false, skip: false }).then(() => (left = true));
    await vi.advanceTimersByTimeAsync(SPLASH_MIN_MS - 10);
    expect(left).toBe(false);
    await vi.advanceTimersByTimeAsync(10);
    expect(left).toBe(true);
    expect(document.getElementById('splash')?.classList.contains('out')).toBe(true);
  });

  it('counts a missing record as skipped', () => {
    const root = page();
    finishSplash(document, undefined);
    expect(root.classList.contains('splashing')).toBe(false);
  });
});
