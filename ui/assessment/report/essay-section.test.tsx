// @vitest-environment happy-dom
import { render } from 'preact';
import { act } from 'preact/test-utils';
import { afterEach, expect, it } from 'vitest';
import en from '../../i18n/catalogues/en';
import { localeStore } from '../../i18n/locale';
import { sampleAssessment, sampleDraft } from '../../files/pdf/fixtures';
import { EssaySection } from './essay-section';

afterEach(() => render(null, document.body));

// Applying disables the focused button, which stays the active element until the engine's focus fix-up; the
// keyboard must get the next button all the same.
it('hands the focus on when the applied correction disables the focused button', () => {
  localeStore.set({ lang: 'en', m: en });
  const text = 'Technology has changed how students learn.\n\nTeachers say a classroom still gives structure that a screen cannot.';
  const assessment = sampleAssessment(text, 2);
  const doc = sampleDraft({ assessments: [assessment] });
  const draw = (shown: typeof assessment) =>
    act(() => render(<EssaySection doc={doc} assessment={shown} selected={0} onSelect={() => undefined} />, document.body));
  draw(assessment);
  const apply = document.querySelector<HTMLButtonElement>('.issue-apply');
  apply?.focus();
  expect(document.activeElement).toBe(apply);
  draw({ ...assessment, applied: [0] });
  const now = document.activeElement as HTMLButtonElement | null;
  expect(now?.closest('.essay-chosen')).not.toBeNull();
  expect(now?.disabled).toBe(false);
});
