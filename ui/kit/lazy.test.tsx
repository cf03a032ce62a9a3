// @vitest-environment happy-dom
import { render } from 'preact';
import { afterEach, describe, expect, it, vi } from 'vitest';
import en from '../i18n/catalogues/en';
import { localeStore } from '../i18n/locale';
import { INPUT_QUIET_MS, lazyComponent, whenIdle, whenInputQuiet } from './lazy';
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
