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
});
