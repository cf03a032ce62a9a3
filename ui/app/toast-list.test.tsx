// @vitest-environment happy-dom
import { render } from 'preact';
import { act } from 'preact/test-utils';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import en from '../i18n/catalogues/en';
import { localeStore } from '../i18n/locale';
import { ANNOUNCEMENT_MS, announce, announcementsStore } from '../kit/announcer';
import { Modal } from '../kit/modal';
import { AnnouncerRegions } from '../kit/announcer-regions';
import { ToastList } from './toast-list';
import { showToast, toastsStore } from '../kit/toasts';

// What WebKitGTK reports: an element with the alert role inserted anywhere, or a block inserted into a polite region.
function heard(): { polite: string[]; alerts: string[] } {
  const polite = [...document.querySelectorAll('[aria-live="polite"] > p')].map((p) => p.textContent ?? '');
  const alerts = [...document.querySelectorAll('[role="alert"]')]
    .filter((el) => !el.closest('[aria-live]'))
    .map((el) => el.textContent ?? '');
  return { polite, alerts };
}

describe('notices reach a screen reader', () => {
  beforeEach(() => {
    vi.useFakeTimers();
    localeStore.set({ lang: 'en', m: en });
    announcementsStore.set([]);
    toastsStore.set([]);
    act(() => render(<><ToastList /><AnnouncerRegions /></>, document.body));
  });
  afterEach(() => {
    act(() => render(null, document.body));
    vi.useRealTimers();
  });

  it.each([
    ['a plain notice waits its turn', () => showToast('Saved'), { polite: ['Saved'], alerts: [] }],
    ['a failure interrupts', () => showToast('Couldn’t save.', { tone: 'error' }), { polite: [], alerts: ['Couldn’t save.'] }],
    ['a warning interrupts', () => showToast('Five minutes left.', { urgent: true }), { polite: [], alerts: ['Five minutes left.'] }],
    ['a notice with an action names it', () => showToast('“Essay” deleted', { action: { label: 'Undo', run: () => undefined } }), { polite: ['“Essay” deleted · Undo'], alerts: [] }],
  ])('%s, once, as an element of its own', (_name, show, expected) => {
    act(() => {
      show();
    });
    expect(heard()).toEqual(expected);
  });

  it('says the same notice again as a new element, and the shown notices are no live region of their own', () => {
    act(() => {
      showToast('Saved');
    });
    const first = document.querySelector('[aria-live="polite"] > p');
    act(() => {
      showToast('Saved');
    });
    const items = document.querySelectorAll('[aria-live="polite"] > p');
    expect(items).toHaveLength(2);
    expect(items[0]).toBe(first);
    expect(document.querySelector('.toasts')?.closest('[aria-live], [role="status"], [role="alert"]')).toBeNull();
    expect(document.querySelector('.toasts [aria-live], .toasts [role="status"], .toasts [role="alert"]')).toBeNull();
  });

  it('lets an announcement go once it has been read', () => {
    act(() => {
      showToast('Saved');
    });
    act(() => {
      vi.advanceTimersByTime(ANNOUNCEMENT_MS);
    });
    expect(heard()).toEqual({ polite: [], alerts: [] });
  });
});

describe('announcements while a dialog is open', () => {
  afterEach(() => {
    act(() => render(null, document.body));
    announcementsStore.set([]);
  });

  // The engine leaves what lies behind a modal dialog out of the tree: a message must be inserted inside it.
  it('go into the dialog, and back to the page once it has closed', () => {
    const draw = (open: boolean) =>
      act(() => render(<>{open && <Modal label="Reading your essay" onClose={() => undefined}><p>Busy</p></Modal>}<AnnouncerRegions /></>, document.body));
    draw(true);
    act(() => announce('Position 1 in the queue'));
    const dialog = document.querySelector('[role="dialog"]');
    expect([...(dialog?.querySelectorAll('[aria-live="polite"] > p') ?? [])].map((p) => p.textContent)).toEqual(['Position 1 in the queue']);
    draw(false);
    act(() => announce('Your assessment is ready', { urgent: true }));
    expect(heard()).toEqual({ polite: [], alerts: ['Your assessment is ready'] });
  });
});
