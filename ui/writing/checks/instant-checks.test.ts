// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { editorStats } from '../stats/editor-stats';
import { markAt, type CheckEngineLike } from './block-checks';
import { checkHighlightName, editorMarks } from '../editor/marks';
import { checkMarks, instantChecks } from './instant-checks';
import type { Finding } from './protocol';

/** An engine that marks every "teh". */
const engine: CheckEngineLike = {
  check: (_settings, texts) =>
    Promise.resolve(
      texts.map((text) => {
        const found: Finding[] = [];
        for (let at = text.indexOf('teh'); at >= 0; at = text.indexOf('teh', at + 1)) {
          found.push({ start: at, end: at + 3, rule: 'SpellCheck', kind: 'Spelling', message: 'x', problem: 'teh', suggestions: [{ kind: 'replace', text: 'the' }] });
        }
        return found;
      }),
    ),
};

// The page's highlight registry and intersection observer, driven by the test.
const registry = new Map<string, Set<AbstractRange>>();
class FakeHighlight extends Set<AbstractRange> {
  constructor(...ranges: AbstractRange[]) {
    super(ranges);
  }
}
let report: ((entries: { target: Element; isIntersecting: boolean }[]) => void) | null = null;
class FakeObserver {
  constructor(callback: IntersectionObserverCallback) {
    report = (entries) => callback(entries as unknown as IntersectionObserverEntry[], this as unknown as IntersectionObserver);
  }
  observe() {}
  unobserve() {}
  disconnect() {
    report = null;
  }
}

beforeEach(() => {
  vi.useFakeTimers();
  registry.clear();
  vi.stubGlobal('CSS', { highlights: registry });
  vi.stubGlobal('Highlight', FakeHighlight);
  vi.stubGlobal('IntersectionObserver', FakeObserver);
  if (typeof StaticRange !== 'function') {
    vi.stubGlobal(
      'StaticRange',
      class {
        constructor(init: StaticRangeInit) {
          Object.assign(this, init);
        }
      },
    );
  }
});
afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

/** Three paragraphs, the last far below the view, each with a "teh"; the checks run and are painted. */
async function opened() {
  const root = document.createElement('div');
  root.innerHTML = '<p>one teh</p><p>two teh</p><p>three teh</p>';
  document.body.replaceChildren(root);
  const far = root.children[2]!;
  far.getBoundingClientRect = () => ({ top: 5000, bottom: 5040, left: 0, right: 100, width: 100, height: 40, x: 0, y: 5000, toJSON: () => '' });
  const marks = editorMarks(root, 'none');
  const stopChecks = instantChecks(root, 'none', engine, marks);
  await vi.runAllTimersAsync();
  const stop = () => {
    stopChecks();
    marks.stop();
  };
  return { root, far, stop };
}

const painted = () => [...(registry.get(checkHighlightName('spelling')) ?? [])].map((r) => r.startContainer.parentElement?.textContent);

describe('instant checks', () => {
  it('paints the marks of the blocks near the view and adds or drops the others as they come near or go', async () => {
    const { far, stop } = await opened();
    expect(checkMarks.get()).toHaveLength(3);
    expect(painted()).toEqual(['one teh', 'two teh']);

    const steps: [boolean, string[]][] = [
      [true, ['one teh', 'two teh', 'three teh']],
      [false, ['one teh', 'two teh']],
    ];
    for (const [isIntersecting, expected] of steps) {
      report?.([{ target: far, isIntersecting }]);
      expect(painted()).toEqual(expected);
    }
    stop();
    expect(registry.size).toBe(0);
  });

  it('keeps every mark for the card and the list, painted or not, after typing stops', async () => {
    const { root, far, stop } = await opened();
    const typed = root.children[0]!.firstChild as Text;
    typed.data = 'one teh and teh';
    // The editor's measure after the keystroke, then the pause: the edited block is checked again and painted.
    editorStats.set({ ...editorStats.get() });
    await vi.runAllTimersAsync();
    expect(painted()).toEqual(['one teh and teh', 'one teh and teh', 'two teh']);
    const [first, second] = checkMarks.get();
    expect(markAt(checkMarks.get(), typed, 13)).toBe(second);
    expect(first?.range.toString()).toBe('teh');
    // A mark off the view is not painted, and the caret landing in it still finds it.
    expect(markAt(checkMarks.get(), far.firstChild!, 7)?.finding.problem).toBe('teh');
    stop();
  });

  it('registers a type again only when its marks or the live one among them changed', async () => {
    const { root, stop } = await opened();
    root.insertAdjacentHTML('beforeend', '<p>four</p>');
    const caretIn = (block: Element) => {
      const range = document.createRange();
      range.setStart(block.firstChild!, 0);
      getSelection()?.removeAllRanges();
      getSelection()?.addRange(range);
      document.dispatchEvent(new Event('selectionchange'));
    };
    const cases: [string, Element, boolean][] = [
      ['into a block without marks', root.children[3]!, false],
      ['into a block with a painted mark, which goes live', root.children[0]!, true],
      ['on to another block without marks, the mark fixed again', root.children[3]!, true],
      ['into a block whose mark is not painted', root.children[2]!, false],
    ];
    for (const [what, block, again] of cases) {
      const before = registry.get(checkHighlightName('spelling'));
      caretIn(block);
      expect(registry.get(checkHighlightName('spelling')) !== before, what).toBe(again);
    }
    expect(painted()).toEqual(['one teh', 'two teh']);
    stop();
  });
});
