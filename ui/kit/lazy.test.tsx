// @vitest-environment happy-dom
import { render } from 'preact';
import { afterEach, describe, expect, it, vi } from 'vitest';
import en from '../i18n/catalogues/en';
import { localeStore } from '../i18n/locale';
import { lazyComponent } from './lazy';
import { toastsStore } from './toasts';

afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
  document.body.innerHTML = '';
});

const flush = async () => {
  for (let i = 0; i < 5; i++) await new Promise((r) => setTimeout(r, 0));
};

describe('lazyComponent', () => {
  it('shows a spinner until the module arrives, fetching it once however often it is asked for', async () => {
    let arrive: (value: () => preact.JSX.Element) => void = () => undefined;
    const load = vi.fn(() => new Promise<() => preact.JSX.Element>((resolve) => (arrive = resolve)));
    const Screen = lazyComponent(load);
    void Screen.preload();
    render(<Screen />, document.body);
    await flush();
    expect(document.querySelector('.spinner')).not.toBeNull();
    arrive(() => <p>loaded</p>);
    await flush();
    expect(document.body.textContent).toBe('loaded');
    void Screen.preload();
    expect(load).toHaveBeenCalledOnce();
  });

  it('tells the student when a module cannot be fetched, and lets a dialog close itself', async () => {
    localeStore.set({ lang: 'en', m: en });
    toastsStore.set([]);
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    const onFail = vi.fn();
    const Dialog = lazyComponent<object>(() => Promise.reject(new Error('chunk missing')), { quiet: true, onFail });
    render(<Dialog />, document.body);
    await flush();
    expect(toastsStore.get().map((t) => [t.message, t.tone])).toEqual([[en.toasts.loadFailed, 'error']]);
    expect(onFail).toHaveBeenCalledOnce();
    expect(document.body.innerHTML).toBe('');
  });

  it('draws nothing while a quiet one loads', async () => {
    const Dialog = lazyComponent(() => new Promise<() => null>(() => undefined), { quiet: true });
    render(<Dialog />, document.body);
    await flush();
    expect(document.body.innerHTML).toBe('');
  });
});
