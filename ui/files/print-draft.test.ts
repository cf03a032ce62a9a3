// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import en from '../i18n/catalogues/en';
import { localeStore } from '../i18n/locale';
import { printDraft, printingStore, type PrintDeps } from './print-draft';

function deps(printPage: () => Promise<boolean>) {
  const notify = vi.fn<(message: string) => void>();
  const d: PrintDeps = { bridge: { printPage }, notify, log: () => undefined };
  return Object.assign(d, { notify });
}

beforeEach(() => localeStore.set({ lang: 'en', m: en }));
afterEach(() => printingStore.set(null));

describe('printDraft', () => {
  it('saves the words first, shows the draft in the print view while the host prints, then takes it away', async () => {
    const order: string[] = [];
    const onFlush = () => order.push('flush');
    window.addEventListener('writer:flush', onFlush);
    const d = deps(() => {
      order.push(`print ${printingStore.get()}`);
      return Promise.resolve(true);
    });
    await expect(printDraft('d1', d)).resolves.toBe(true);
    window.removeEventListener('writer:flush', onFlush);
    expect(order).toEqual(['flush', 'print d1']);
    expect(printingStore.get()).toBeNull();
    expect(d.notify).not.toHaveBeenCalled();
  });

  it.each<[string, () => Promise<boolean>, string[]]>([
    ['a cancelled dialog says nothing', () => Promise.resolve(false), []],
    ['a failure says so', () => Promise.reject('print_page: no printer'), [en.print.failed]],
  ])('%s', async (_name, printPage, said) => {
    const d = deps(printPage);
    await expect(printDraft('d1', d)).resolves.toBe(false);
    expect(d.notify.mock.calls.map(([text]) => text)).toEqual(said);
    expect(printingStore.get()).toBeNull();
  });

  it('a second press while the dialog is up starts no second print', async () => {
    let finish: (printed: boolean) => void = () => undefined;
    const printPage = vi.fn(() => new Promise<boolean>((done) => (finish = done)));
    const first = printDraft('d1', deps(printPage));
    await vi.waitFor(() => expect(printPage).toHaveBeenCalledOnce());
    await expect(printDraft('d2', deps(printPage))).resolves.toBe(false);
    finish(true);
    await expect(first).resolves.toBe(true);
    expect(printPage).toHaveBeenCalledOnce();
  });
});
