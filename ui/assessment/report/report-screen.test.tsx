// @vitest-environment happy-dom
import { render } from 'preact';
import { act } from 'preact/test-utils';
import { afterEach, expect, it } from 'vitest';
import en from '../../i18n/catalogues/en';
import { localeStore } from '../../i18n/locale';
import { library } from '../../library/library';
import { sampleAssessment, sampleDraft } from '../pdf/fixtures';
import { ReportScreen } from './report-screen';

afterEach(() => render(null, document.body));

const shown = () => ({
  cards: document.querySelectorAll('.criterion-card').length,
  sections: [...document.querySelectorAll('.report-section')].map((section) => section.id),
});

// The first frame draws the first screen only; the rest follows once it has been drawn.
it('draws the top of the report first and everything once that frame is out', async () => {
  localeStore.set({ lang: 'en', m: en });
  const assessment = sampleAssessment('Technology has changed how students learn.\n\nTeachers say a classroom still helps.', 2);
  const doc = sampleDraft({ assessments: [assessment] });
  library.libraryStore.set({ documents: [doc], activity: {} });
  render(<ReportScreen docId={doc.id} assessmentId={assessment.id} />, document.body);
  expect(shown()).toEqual({ cards: 3, sections: ['criteria'] });
  await act(() => new Promise((done) => setTimeout(done, 150)));
  expect(shown()).toEqual({ cards: 4, sections: ['criteria', 'essay', 'rewrites', 'next', 'history'] });
});
