// @vitest-environment happy-dom
import { render } from 'preact';
import { afterEach, expect, it } from 'vitest';
import en from '../../i18n/catalogues/en';
import { localeStore } from '../../i18n/locale';
import { normaliseDocument } from '../../library/document';
import { AssessForm } from './assess-form';

afterEach(() => render(null, document.body));

// A student who presses Enter as soon as the dialog shows sends the draft; the focus must not wait for a later
// frame, or that Enter picks the first mode card instead.
it.each([
  ['has the focus on Assess as soon as it is drawn, before any later frame', false, true],
  ['opened by the end of the time, keeps the focus off Assess, so a student still typing does not send', true, false],
])('%s', (_name, atTimeUp, onAssess) => {
  localeStore.set({ lang: 'en', m: en });
  const doc = normaliseDocument({ id: 'd1', title: 'Cities', exam: 'ielts_academic', task: 'task2', prompt: 'Q', content: `<p>${'word '.repeat(300)}</p>` });
  if (!doc) throw new Error('the document was not read');
  render(<AssessForm doc={doc} failure={undefined} atTimeUp={atTimeUp} runningTime={() => ({ docId: null, spent: 0 })} onClose={() => undefined} />, document.body);
  expect(document.activeElement?.textContent === en.assess.assess).toBe(onAssess);
  expect(document.querySelector('[role="dialog"]')?.contains(document.activeElement)).toBe(true);
});
