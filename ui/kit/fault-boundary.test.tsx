// @vitest-environment happy-dom
import { render } from 'preact';
import { act } from 'preact/test-utils';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import en from '../i18n/catalogues/en';
import uz from '../i18n/catalogues/uz';
import { localeStore } from '../i18n/locale';
import { FaultBoundary } from './fault-boundary';

let broken = true;
function Fragile() {
  if (broken) throw new Error('cannot read this result');
  return <p class="fragile">Working again</p>;
}

let root: HTMLElement;
let logged: ReturnType<typeof vi.spyOn>;
beforeEach(() => {
  broken = true;
  localeStore.set({ lang: 'en', m: en });
  root = document.createElement('div');
  document.body.append(root);
  logged = vi.spyOn(console, 'error').mockImplementation(() => undefined);
});
afterEach(() => {
  render(null, root);
  document.body.innerHTML = '';
  logged.mockRestore();
});

const button = (label: string) => [...root.querySelectorAll('button')].find((b) => b.textContent === label);

describe('FaultBoundary', () => {
  it('shows a message with a way back in place of the broken part and logs the fault; its neighbours keep working', async () => {
    const back = vi.fn();
    await act(() =>
      render(
        <main>
          <FaultBoundary part="report screen" back={{ label: 'Home', run: back }}>
            <Fragile />
          </FaultBoundary>
          <textarea class="draft" value="My draft" />
        </main>,
        root,
      ),
    );
    expect(root.querySelector('[role="alert"]')?.textContent).toContain(en.common.faultTitle);
    expect(root.querySelector('.draft')).not.toBeNull();
    expect(logged).toHaveBeenCalledWith('The report screen stopped working', expect.any(Error));
    button('Home')!.click();
    expect(back).toHaveBeenCalledOnce();

    broken = false;
    await act(() => button(en.common.faultRetry)!.click());
    expect(root.querySelector('.fragile')?.textContent).toBe('Working again');
    expect(root.querySelector('[role="alert"]')).toBeNull();
  });

  it('puts a dialog’s message in a dialog of its own, in the current language', async () => {
    localeStore.set({ lang: 'uz', m: uz });
    const close = vi.fn();
    await act(() =>
      render(
        <FaultBoundary part="assess dialog" back={{ label: uz.common.close, run: close }} dialog>
          <Fragile />
        </FaultBoundary>,
        root,
      ),
    );
    const dialog = root.querySelector('[role="dialog"]');
    expect(dialog?.getAttribute('aria-label')).toBe(uz.common.faultTitle);
    expect(dialog?.textContent).toContain(uz.common.faultBody);
    button(uz.common.close)!.click();
    expect(close).toHaveBeenCalledOnce();
  });
});
