// @vitest-environment happy-dom
import { render } from 'preact';
import { act } from 'preact/test-utils';
import { afterEach, expect, it, vi } from 'vitest';
import en from '../../i18n/catalogues/en';
import { localeStore } from '../../i18n/locale';
import { normaliseDocument } from '../../library/document';
import { SidePanel, type PanelTab } from './side-panel';

afterEach(() => {
  document.body.innerHTML = '';
  vi.restoreAllMocks();
});

it('keeps a fault in one tab to that tab: the panel head still switches tabs', async () => {
  localeStore.set({ lang: 'en', m: en });
  const logged = vi.spyOn(console, 'error').mockImplementation(() => undefined);
  const doc = normaliseDocument({ id: 'd1', content: '<p>One two</p>', notes: 'My notes' }, 0)!;
  // A result that throws when its score is read, as no reader should ever make it.
  const result = { issues: [], criteria: [], mode: 'full' };
  Object.defineProperty(result, 'overall', {
    get() {
      throw new Error('unreadable');
    },
  });
  doc.assessments = [{ id: 'A1', createdAt: '', text: '', result } as unknown as (typeof doc.assessments)[number]];
  const root = document.createElement('div');
  document.body.append(root);
  const show = (tab: PanelTab) =>
    render(
      <SidePanel
        doc={doc}
        tab={tab}
        onTab={(next) => show(next)}
        onClose={() => undefined}
        onAssess={() => undefined}
        onOpenReport={() => undefined}
        manuscript={null}
        focusMode={false}
        edit={() => false}
      />,
      root,
    );
  await act(() => show('feedback'));
  expect(root.querySelector('#panel-body [role="alert"]')?.textContent).toContain(en.common.faultTitle);
  expect(logged).toHaveBeenCalledWith('The feedback panel stopped working', expect.any(Error));
  await act(() => root.querySelector<HTMLButtonElement>('#panel-tab-notes')!.click());
  expect(root.querySelector('#panel-body [role="alert"]')).toBeNull();
  expect(root.querySelector<HTMLTextAreaElement>('#panel-body textarea')?.value).toBe('My notes');
});
