// @vitest-environment happy-dom
import { render } from 'preact';
import { act } from 'preact/test-utils';
import { afterEach, beforeEach, expect, it, vi } from 'vitest';
import en from '../i18n/catalogues/en';
import { localeStore } from '../i18n/locale';
import { library } from '../library/library';
import { LinkedFileDialog, QUIET_MS } from './linked-file-dialog';

beforeEach(() => {
  vi.useFakeTimers();
  localeStore.set({ lang: 'en', m: en });
});
afterEach(() => {
  act(() => library.linkedQuestionStore.set(null));
  render(null, document.body);
  vi.useRealTimers();
});

const shown = () => document.querySelector('.linked-file-dialog')?.getAttribute('aria-label') ?? null;
const key = () => window.dispatchEvent(new KeyboardEvent('keydown', { key: 'a' }));

it('asks about a file a save found changed only once the keys have stopped, so no typed key lands in it', () => {
  act(() => render(<LinkedFileDialog />, document.body));
  act(() => library.linkedQuestionStore.set({ docId: 'd', path: '/home/s/Essay.writer', reason: 'changed' }));
  expect(shown()).toBeNull();
  act(() => {
    vi.advanceTimersByTime(QUIET_MS - 100);
  });
  key();
  act(() => {
    vi.advanceTimersByTime(QUIET_MS - 100);
  });
  expect(shown()).toBeNull();
  act(() => {
    vi.advanceTimersByTime(200);
  });
  expect(shown()).toBe('“Essay.writer” was changed outside Lumora Writer');
});

it('asks about an older copy the student has just opened at once', () => {
  act(() => render(<LinkedFileDialog />, document.body));
  act(() => library.linkedQuestionStore.set({ docId: 'd', path: '/home/s/Essay.writer', reason: 'older' }));
  expect(shown()).toBe('This draft is newer than “Essay.writer”');
});
