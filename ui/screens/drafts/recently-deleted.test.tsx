// @vitest-environment happy-dom
import { render } from 'preact';
import { act } from 'preact/test-utils';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import en from '../../i18n/catalogues/en';
import { localeStore } from '../../i18n/locale';
import type { Document } from '../../library/document';
import { library } from '../../library/library';
import { toastsStore } from '../../kit/toasts';
import { DraftsScreen } from './drafts-screen';
import { requestRecentlyDeleted } from './recently-deleted-request';

const draft = (id: string, title: string): Document => ({
  id, title, exam: 'ielts_academic', task: 'task2', prompt: 'Q', content: '<p>Text.</p>', notes: '', target: 250,
  timerMinutes: 40, timeSpent: 0, words: 1, createdAt: 1, updatedAt: 1, assessments: [], pending: null,
});

const section = () => document.querySelector('.recently-deleted');
const toggle = () => document.querySelector<HTMLButtonElement>('.recently-deleted-toggle');
const listed = () => [...document.querySelectorAll('.draft-row .draft-title')].map((el) => el.textContent);
const deletedRows = () => [...document.querySelectorAll('.deleted-row .draft-title')].map((el) => el.textContent);
const press = (label: string) =>
  act(() => {
    const button = [...document.querySelectorAll<HTMLButtonElement>('button')].find((b) => b.getAttribute('aria-label') === label || b.textContent === label);
    if (!button) throw new Error(`no button ${label}`);
    button.click();
  });

beforeEach(() => {
  localeStore.set({ lang: 'en', m: en });
  toastsStore.set([]);
  library.libraryStore.set({ documents: [draft('a', 'Kept'), draft('b', 'Gone')], activity: {} });
});
afterEach(() => render(null, document.body));

describe('Recently deleted on the drafts screen', () => {
  it('is not there until a draft is deleted, then folded with its count; restore brings the draft back to the list', async () => {
    await act(() => render(<DraftsScreen />, document.body));
    expect(section()).toBeNull();
    await act(() => {
      library.deleteDocument('b');
    });
    expect(listed()).toEqual(['Kept']);
    expect(toggle()?.getAttribute('aria-expanded')).toBe('false');
    expect(toggle()?.textContent).toBe('Recently deleted 1');
    await act(() => toggle()?.click());
    expect(deletedRows()).toEqual(['Gone']);
    expect(document.querySelector('.deleted-row .draft-prompt')?.textContent).toContain('Deleted just now');

    await press('Restore: Gone');
    expect(listed()).toEqual(['Gone', 'Kept']);
    expect(toastsStore.get().map((t) => t.message)).toEqual(['“Gone” restored']);
    expect(deletedRows()).toEqual([]);
    expect(document.querySelector('.recently-deleted-hint')?.textContent).toBe('Nothing was deleted in the last 30 days.');
  });

  it('deletes one for good, or empties the whole list', async () => {
    library.deleteDocument('a');
    library.deleteDocument('b');
    await act(() => render(<DraftsScreen />, document.body));
    await act(() => toggle()?.click());
    expect(deletedRows()).toEqual(['Gone', 'Kept']);
    await press('Delete for good: Gone');
    expect(deletedRows()).toEqual(['Kept']);
    await press('Empty the list');
    expect(library.deletedDocuments()).toEqual([]);
    expect(toastsStore.get().map((t) => [t.message, t.action?.label])).toEqual([
      ['“Gone” deleted for good', 'Undo'],
      ['Recently deleted is empty', 'Undo'],
    ]);
    expect(library.libraryStore.get()).not.toHaveProperty('deleted');
    expect(listed()).toEqual([]);
  });

  it('opens with the focus on its heading when the student is sent there, even with nothing deleted', async () => {
    requestRecentlyDeleted();
    await act(() => render(<DraftsScreen />, document.body));
    expect(toggle()?.getAttribute('aria-expanded')).toBe('true');
    expect(document.activeElement).toBe(toggle());
    expect(document.querySelector('.recently-deleted-hint')?.textContent).toBe('Nothing was deleted in the last 30 days.');
  });
});
