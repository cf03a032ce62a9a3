// @vitest-environment happy-dom
import { render } from 'preact';
import { act } from 'preact/test-utils';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import en from '../i18n/catalogues/en';
import ru from '../i18n/catalogues/ru';
import uz from '../i18n/catalogues/uz';
import { localeStore } from '../i18n/locale';
import { library } from '../library/library';
import { SaveAlert } from './save-alert';

let root: HTMLElement;
beforeEach(() => {
  localeStore.set({ lang: 'en', m: en });
  root = document.createElement('div');
  document.body.append(root);
});
afterEach(() => {
  render(null, root);
  library.saveErrorStore.set(null);
  document.body.innerHTML = '';
  vi.restoreAllMocks();
});

const alert = () => root.querySelector('[role="alert"]');

describe('the save alert', () => {
  it('is not there while saves work', async () => {
    await act(() => render(<SaveAlert />, root));
    expect(alert()).toBeNull();
  });

  it.each([
    ['disk_full', en.saving.diskFull, true],
    ['folder_read_only', en.saving.readOnly, true],
    ['library_too_large', 'reached its 25 MB limit', false],
    ['/data/writer-library.4242.tmp: Input/output error', en.saving.failed, true],
  ])('says what went wrong with %s and what to do', async (code, reason, retrying) => {
    await act(() => render(<SaveAlert />, root));
    await act(() => library.saveErrorStore.set(code));
    const text = alert()?.textContent ?? '';
    expect(text).toContain(en.saving.alertTitle);
    expect(text).toContain(reason);
    expect(text.includes(en.saving.retrying)).toBe(retrying);
    // The system's own words are shown only for a failure the alert cannot name.
    expect(text.includes('Input/output error')).toBe(code.includes('Input/output'));
  });

  it.each([
    ['uz', uz],
    ['ru', ru],
  ] as const)('speaks %s', async (lang, m) => {
    localeStore.set({ lang, m });
    await act(() => render(<SaveAlert />, root));
    await act(() => library.saveErrorStore.set('disk_full'));
    expect(alert()?.textContent).toContain(m.saving.diskFull);
  });

  it('"Try again" saves at once', async () => {
    const save = vi.spyOn(library, 'saveNow').mockResolvedValue(undefined);
    await act(() => render(<SaveAlert />, root));
    await act(() => library.saveErrorStore.set('disk_full'));
    const button = [...root.querySelectorAll('button')].find((b) => b.textContent === en.saving.tryAgain);
    await act(() => button?.click());
    expect(save).toHaveBeenCalledTimes(1);
  });
});
