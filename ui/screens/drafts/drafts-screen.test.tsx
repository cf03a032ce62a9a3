// @vitest-environment happy-dom
import { render } from 'preact';
import { act } from 'preact/test-utils';
import { afterEach, beforeEach, expect, it, vi } from 'vitest';
import { sampleDraft } from '../../files/pdf/fixtures';
import en from '../../i18n/catalogues/en';
import { localeStore } from '../../i18n/locale';
import { library } from '../../library/library';
import { DraftsScreen } from './drafts-screen';
import { FIRST_ROWS, windowRows } from './rows-near-view';

// The page's intersection observer, driven by the test: `scrollTo(px)` reports the rows still to come as seen down
// to `px` below their top.
let observed: IntersectionObserverCallback | null = null;
class FakeObserver {
  constructor(private callback: IntersectionObserverCallback) {}
  observe() {
    observed = this.callback;
  }
  disconnect() {
    observed = null;
  }
}
const scrollTo = (px: number) =>
  act(() => {
    const entry = { isIntersecting: true, boundingClientRect: { top: 1000 }, intersectionRect: { bottom: 1000 + px } };
    observed?.([entry as unknown as IntersectionObserverEntry], {} as IntersectionObserver);
  });

beforeEach(() => vi.stubGlobal('IntersectionObserver', FakeObserver));
afterEach(() => {
  render(null, document.body);
  vi.unstubAllGlobals();
});

const rows = () => [...document.querySelectorAll('.draft-row')];
const titles = () => rows().map((row) => row.querySelector('.draft-title')?.textContent);
const rest = () => document.querySelector<HTMLElement>('.draft-rows-pending');
const settle = () => act(() => new Promise((done) => setTimeout(done, 50)));

// Hundreds of rows drawn in a simulated page take seconds on a busy machine: a longer time limit.
it('draws the top of a long list, adds rows as it scrolls towards them, and tells each row\'s place', async () => {
  localeStore.set({ lang: 'en', m: en });
  const documents = Array.from({ length: 400 }, (_, i) => sampleDraft({ id: `d${i}`, title: `Essay ${i}`, updatedAt: 1e12 - i }));
  library.libraryStore.set({ documents, activity: {} });
  act(() => render(<DraftsScreen />, document.body));
  // The first frame draws what the window shows; a page more follows once it is out.
  expect(windowRows(62)).toBe(Math.ceil(window.innerHeight / 62));
  expect(windowRows(62)).toBeLessThan(FIRST_ROWS);
  expect(titles()).toEqual(documents.slice(0, windowRows(62)).map((doc) => doc.title));
  await vi.waitFor(() => expect(titles()).toEqual(documents.slice(0, FIRST_ROWS).map((doc) => doc.title)));
  // The rows not drawn keep their place, so the scroll bar shows the whole list.
  expect(rest()?.style.height).toBe(`${(400 - FIRST_ROWS) * 62}px`);
  expect(rest()?.getAttribute('aria-hidden')).toBe('true');
  expect([rows()[0]?.getAttribute('aria-posinset'), rows()[0]?.getAttribute('aria-setsize')]).toEqual(['1', '400']);

  // Near the end of what is drawn: a page more.
  await scrollTo(10);
  expect(titles()).toHaveLength(FIRST_ROWS + 1 + FIRST_ROWS);
  // A jump to far below: every row down to there, and a page more.
  await settle();
  await scrollTo(100 * 62);
  expect(titles()).toHaveLength(2 * FIRST_ROWS + 1 + 100 + FIRST_ROWS);
  await settle();
  await scrollTo(400 * 62);
  expect(titles()).toEqual(documents.map((doc) => doc.title));
  expect(rest()).toBeNull();
  expect(rows()[399]?.getAttribute('aria-posinset')).toBe('400');

  // The rows rose in as the screen opened.
  const list = document.querySelector<HTMLElement>('.draft-list');
  expect(list?.classList.contains('draft-list-settled')).toBe(false);

  // A search starts again from the top of what it finds, drawing first the rows between the list's top and the
  // window's foot; the rows still shown are the same elements, and none rises in.
  const kept = rows()[1];
  list!.getBoundingClientRect = () => ({ top: 300 }) as DOMRect;
  const search = document.querySelector<HTMLInputElement>('input[type=search]');
  await act(() => {
    search!.value = 'Essay 1';
    search!.dispatchEvent(new Event('input', { bubbles: true }));
  });
  const matching = documents.filter((doc) => doc.title.startsWith('Essay 1')).map((doc) => doc.title);
  expect(windowRows(62, 300)).toBe(Math.ceil((window.innerHeight - 300) / 62));
  expect(titles()).toEqual(matching.slice(0, windowRows(62, 300)));
  expect(list?.classList.contains('draft-list-settled')).toBe(true);
  await vi.waitFor(() => expect(titles()).toEqual(matching.slice(0, FIRST_ROWS)));
  expect(rows()[0]?.getAttribute('aria-setsize')).toBe(String(matching.length));
  expect(rows()[0]).toBe(kept);

  // Back to the whole list: still no rising in, and a list scrolled above the window draws down to its foot.
  list!.getBoundingClientRect = () => ({ top: -4000 }) as DOMRect;
  await act(() => {
    search!.value = '';
    search!.dispatchEvent(new Event('input', { bubbles: true }));
  });
  expect(titles()).toHaveLength(FIRST_ROWS);
  expect(list?.classList.contains('draft-list-settled')).toBe(true);
}, 30_000);

it('draws every row after the first frame where nothing reports scrolling', async () => {
  vi.stubGlobal('IntersectionObserver', undefined);
  localeStore.set({ lang: 'en', m: en });
  const documents = Array.from({ length: 80 }, (_, i) => sampleDraft({ id: `d${i}`, title: `Essay ${i}`, updatedAt: 1e12 - i }));
  library.libraryStore.set({ documents, activity: {} });
  render(<DraftsScreen />, document.body);
  await vi.waitFor(() => expect(titles()).toEqual(documents.map((doc) => doc.title)));
  expect(rest()).toBeNull();
});
