// @vitest-environment happy-dom
import { render } from 'preact';
import { act } from 'preact/test-utils';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import en from '../i18n/catalogues/en';
import { localeStore } from '../i18n/locale';
import { library } from '../library/library';
import { LibrarySizeNote } from './library-size-note';

const MB = 1024 * 1024;
let root: HTMLElement;
beforeEach(() => {
  localeStore.set({ lang: 'en', m: en });
  root = document.createElement('div');
  document.body.append(root);
});
afterEach(() => {
  render(null, root);
  library.sizeStore.set(null);
  library.libraryStore.set({ documents: [], activity: {} });
  document.body.innerHTML = '';
});

describe('the library size note', () => {
  it.each([
    [null, null],
    [1 * MB, null],
    [20 * MB - 1, null],
    [20 * MB, '20 MB of its 25 MB'],
    [24.99 * MB, '24.9 MB of its 25 MB'],
    [26 * MB, '26 MB of its 25 MB'],
  ])('for %s bytes says %s', async (bytes, says) => {
    await act(() => render(<LibrarySizeNote />, root));
    await act(() => library.sizeStore.set(bytes));
    const text = root.textContent ?? '';
    if (says === null) {
      expect(text).toBe('');
    } else {
      expect(text).toContain(says);
      expect(text).toContain('delete drafts you no longer need, or export them and then delete them');
    }
  });

  it('says that deleted drafts keep their room until Recently deleted is emptied, while there are some', async () => {
    const doc = { id: 'd', title: 'T', exam: 'free', task: 'free', prompt: '', content: '', notes: '', target: 0, timerMinutes: 0, timeSpent: 0, words: 0, createdAt: 0, updatedAt: 0, assessments: [], pending: null } as const;
    await act(() => render(<LibrarySizeNote />, root));
    await act(() => library.sizeStore.set(21 * MB));
    expect(root.textContent).not.toContain('Recently deleted');
    await act(() => library.libraryStore.set({ documents: [], activity: {}, deleted: [{ document: { ...doc, assessments: [] }, deletedAt: Date.now() }] }));
    expect(root.textContent).toContain('empty Recently deleted on the Drafts screen to free it');
  });
});
