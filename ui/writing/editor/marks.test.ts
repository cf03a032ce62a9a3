// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import * as highlights from '../../assessment/highlights';
import { library } from '../../library/library';
import { normaliseAssessment } from '../../model/stored';
import { sampleDraft } from '../../files/pdf/fixtures';
import { MARK_DELAY_MS, checkHighlightName, editorMarks } from './marks';
import type { CheckMark } from '../checks/block-checks';

const registry = new Map<string, Set<AbstractRange>>();
class FakeHighlight extends Set<AbstractRange> {
  constructor(...ranges: AbstractRange[]) {
    super(ranges);
  }
}

beforeEach(() => {
  vi.useFakeTimers();
  registry.clear();
  vi.stubGlobal('CSS', { highlights: registry });
  vi.stubGlobal('Highlight', FakeHighlight);
});
afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
  highlights.correctionsWanted.set(null);
});

function opened() {
  const root = document.createElement('div');
  root.innerHTML = '<p>He go home.</p><p>Teh end.</p>';
  document.body.replaceChildren(root);
  const assessment = normaliseAssessment({
    id: 'a1',
    text: 'He go home.\n\nTeh end.',
    result: { issues: [{ quote: 'He go', type: 'grammar' }] },
  })!;
  library.libraryStore.set({ documents: [sampleDraft({ id: 'd1', assessments: [assessment] })], activity: {} });
  const worked = vi.spyOn(highlights, 'issueRanges');
  const marks = editorMarks(root, 'd1');
  highlights.correctionsWanted.set('d1');
  return { root, marks, worked };
}

const words = (name: string) => [...(registry.get(name) ?? [])].map((r) => (r as Range).toString());

describe('the editor marks', () => {
  it('works out the corrections once per change of the text, and registers a name again only when its marks changed', async () => {
    const { root, marks, worked } = opened();
    expect(words('lm-grammar')).toEqual(['He go']);
    const first = registry.get('lm-grammar');
    // The checks ask for the corrections too: no second working out for the same text.
    marks.corrections();
    expect(worked).toHaveBeenCalledTimes(1);

    // Something else in the library changes: the same marks, the same registration.
    library.libraryStore.set((lib) => ({ ...lib, activity: { '2027-01-01': 3 } }));
    await vi.advanceTimersByTimeAsync(MARK_DELAY_MS);
    expect(worked).toHaveBeenCalledTimes(1);
    expect(registry.get('lm-grammar')).toBe(first);

    // An edit: worked out once more, after the pause, whoever asks first.
    const text = root.firstElementChild!.firstChild as Text;
    text.data = 'Well, He go home.';
    await vi.advanceTimersByTimeAsync(MARK_DELAY_MS);
    marks.corrections();
    expect(worked).toHaveBeenCalledTimes(2);
    expect(registry.get('lm-grammar')).not.toBe(first);
    expect([...registry.get('lm-grammar')!].map((r) => [r.startContainer, r.startOffset])).toEqual([[text, 6]]);
    marks.stop();
    expect(registry.size).toBe(0);
  });

  it('paints the corrections and the checks side by side, and the corrections only while they are wanted', async () => {
    const { root, marks } = opened();
    const range = document.createRange();
    range.setStart(root.children[1]!.firstChild!, 0);
    range.setEnd(root.children[1]!.firstChild!, 3);
    const mark = { key: '1:0:0', type: 'spelling', range } as CheckMark;
    marks.checks([mark], null);
    expect([words('lm-grammar'), words(checkHighlightName('spelling'))]).toEqual([['He go'], ['Teh']]);

    highlights.correctionsWanted.set(null);
    expect([registry.has('lm-grammar'), words(checkHighlightName('spelling'))]).toEqual([false, ['Teh']]);
    marks.stop();
  });
});
