// @vitest-environment happy-dom
import { render } from 'preact';
import { act } from 'preact/test-utils';
import { afterEach, expect, it } from 'vitest';
import en from '../../i18n/catalogues/en';
import { localeStore } from '../../i18n/locale';
import { library } from '../../library/library';
import { sampleAssessment, sampleDraft } from '../../files/pdf/fixtures';
import { ReportScreen } from './report-screen';

afterEach(() => render(null, document.body));

const shown = () => ({
  cards: document.querySelectorAll('.criterion-card').length,
  sections: [...document.querySelectorAll('.report-section')].map((section) => section.id),
});

// The first frame draws the first screen only; the rest follows a part a frame once that frame is out.
it('draws the top of the report first and the parts below it one at a time, in order', async () => {
  localeStore.set({ lang: 'en', m: en });
  const assessment = sampleAssessment('Technology has changed how students learn.\n\nTeachers say a classroom still helps.', 2);
  const doc = sampleDraft({ assessments: [assessment] });
  library.libraryStore.set({ documents: [doc], activity: {} });
  const states: string[] = [];
  const note = () => {
    const state = JSON.stringify(shown());
    if (states.at(-1) !== state) states.push(state);
  };
  const watch = new MutationObserver(note);
  watch.observe(document.body, { childList: true, subtree: true });
  render(<ReportScreen docId={doc.id} assessmentId={assessment.id} />, document.body);
  note();
  const all = ['criteria', 'essay', 'rewrites', 'next', 'history'];
  for (let waited = 0; waited < 4000 && shown().sections.length < all.length; waited += 10) {
    await act(() => new Promise((done) => setTimeout(done, 10)));
  }
  watch.disconnect();
  expect(states.map((state) => JSON.parse(state) as unknown)).toEqual([
    { cards: 3, sections: ['criteria'] },
    { cards: 4, sections: ['criteria'] },
    { cards: 4, sections: ['criteria', 'essay'] },
    { cards: 4, sections: all },
  ]);
});

// Screenshots and tests wait on the marker, so it must stand from the first drawing until the last entrance ends.
it('marks the page as settling from its first drawing until the dial has counted up and every part is drawn, and the report as drawn', async () => {
  localeStore.set({ lang: 'en', m: en });
  const assessment = sampleAssessment('Technology has changed how students learn.\n\nTeachers say a classroom still helps.', 2);
  const doc = sampleDraft({ assessments: [assessment] });
  library.libraryStore.set({ documents: [doc], activity: {} });
  const settling = () => document.documentElement.hasAttribute('data-settling');
  const drawn = () => document.querySelector('.report')?.hasAttribute('data-drawn');
  render(<ReportScreen docId={doc.id} assessmentId={assessment.id} />, document.body);
  expect(settling()).toBe(true);
  expect(drawn()).toBe(false);
  const dial = () => document.querySelector('.score-dial .dial-value')?.textContent;
  const seen = new Set<string | null | undefined>();
  for (let waited = 0; waited < 5000 && settling(); waited += 10) {
    seen.add(dial());
    await act(() => new Promise((done) => setTimeout(done, 10)));
  }
  expect(settling()).toBe(false);
  expect(seen.size).toBeGreaterThan(2);
  expect(dial()).toBe('6.5');
  expect(document.querySelectorAll('.report-section').length).toBe(5);
  expect(drawn()).toBe(true);
});

it('leaves nothing settling when the report asked for is not there', () => {
  localeStore.set({ lang: 'en', m: en });
  library.libraryStore.set({ documents: [], activity: {} });
  render(<ReportScreen docId="gone" assessmentId="gone" />, document.body);
  expect(document.documentElement.hasAttribute('data-settling')).toBe(false);
});
