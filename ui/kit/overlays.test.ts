// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { isTabKey, wrapTarget } from './focus';
import { CLOSED, newSessionFromKeyboard, openOverlay, overlayStore } from './overlays';
import { showToast, toastsStore } from './toasts';

describe('openOverlay', () => {
  beforeEach(() => overlayStore.set(CLOSED));

  it('merges fields, and null or false closes only that dialog', () => {
    openOverlay({ setup: { exam: 'cefr', step: 1 } });
    openOverlay({ commands: true, assess: { docId: 'd1' } });
    expect(overlayStore.get()).toEqual({ setup: { exam: 'cefr', step: 1 }, assess: { docId: 'd1' }, exportDoc: null, commands: true });
    openOverlay({ setup: null, commands: false });
    expect(overlayStore.get()).toEqual({ setup: null, assess: { docId: 'd1' }, exportDoc: null, commands: false });
  });
});

describe('newSessionFromKeyboard', () => {
  beforeEach(() => {
    vi.useFakeTimers();
    overlayStore.set(CLOSED);
  });
  afterEach(() => vi.useRealTimers());

  it('closes the palette first and opens the new-session dialog a turn later', () => {
    openOverlay({ commands: true });
    newSessionFromKeyboard();
    expect(overlayStore.get()).toEqual(CLOSED);
    vi.runAllTimers();
    expect(overlayStore.get()).toEqual({ ...CLOSED, setup: {} });
  });

  it.each([
    ['the new-session dialog', { setup: { step: 2 as const } }],
    ['the assessment dialog', { assess: { docId: 'd1' } }],
    ['the export dialog', { exportDoc: { docId: 'd1' } }],
    ['the palette over the export dialog', { exportDoc: { docId: 'd1' }, commands: true }],
  ])('does nothing over %s', (_name, open) => {
    openOverlay(open);
    const before = overlayStore.get();
    newSessionFromKeyboard();
    vi.runAllTimers();
    expect(overlayStore.get()).toBe(before);
  });
});

describe('showToast', () => {
  beforeEach(() => {
    vi.useFakeTimers();
    toastsStore.set([]);
  });
  afterEach(() => vi.useRealTimers());

  it('keeps the newest three, and each goes after its own time', () => {
    const first = showToast('one');
    showToast('two');
    const withAction = showToast('three', { action: { label: 'Undo', run: () => undefined } });
    showToast('four', { tone: 'error' });
    expect(toastsStore.get().map((t) => t.message)).toEqual(['two', 'three', 'four']);
    expect([first.ms, withAction.ms]).toEqual([3200, 6000]);
    vi.advanceTimersByTime(3200);
    expect(toastsStore.get().map((t) => t.message)).toEqual(['three']);
    vi.advanceTimersByTime(2800);
    expect(toastsStore.get()).toEqual([]);
  });
});

describe('wrapTarget', () => {
  const dialog = () => {
    document.body.innerHTML = `
      <div id="d">
        <button id="a">a</button>
        <button id="off" disabled>off</button>
        <input id="b">
        <span id="skip" tabindex="-1">skip</span>
        <a id="c" href="#x">c</a>
      </div>
      <button id="outside">outside</button>`;
    return document.getElementById('d') as HTMLElement;
  };
  const el = (id: string) => document.getElementById(id);

  it.each([
    ['the last, forwards', 'c', false, 'a'],
    ['the first, backwards', 'a', true, 'c'],
    ['the middle, forwards', 'b', false, 'c'],
    ['the middle, backwards', 'b', true, 'a'],
    ['the dialog itself, backwards', 'd', true, 'c'],
    ['an element Tab skips, forwards', 'skip', false, 'a'],
    ['outside, forwards', 'outside', false, 'a'],
    ['outside, backwards', 'outside', true, 'c'],
  ])('from %s', (_name, from, backwards, to) => {
    const root = dialog();
    expect(wrapTarget(root, el(from), backwards)?.id ?? null).toBe(to);
  });
});

describe('isTabKey', () => {
  it.each([
    ['Tab', { key: 'Tab', code: 'Tab' }, true],
    ['Shift Tab as WebKitGTK reports it', { key: 'Unidentified', code: 'Tab' }, true],
    ['another unnamed key', { key: 'Unidentified', code: 'KeyQ' }, false],
    ['Enter', { key: 'Enter', code: 'Enter' }, false],
  ])('%s', (_name, event, tab) => {
    expect(isTabKey(event)).toBe(tab);
  });
});
