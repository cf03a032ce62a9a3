// @vitest-environment happy-dom
import { render } from 'preact';
import { act } from 'preact/test-utils';
import { afterEach, expect, it } from 'vitest';
import { editorStats } from './editor-stats';
import { EMPTY_STATS, type EditorStats } from './measure';
import { useEditorStats, wordsOf } from './use-editor-stats';

afterEach(() => {
  render(null, document.body);
  editorStats.set(EMPTY_STATS);
});

it('draws its caller again only when the part it reads changes', () => {
  let drawn = 0;
  function Words() {
    drawn++;
    return <span>{useEditorStats(wordsOf)}</span>;
  }
  const stats = (words: number, characters: number): EditorStats => ({ ...EMPTY_STATS, words, characters });
  act(() => render(<Words />, document.body));
  const steps: [string, EditorStats, number][] = [
    ['a word', stats(1, 3), 2],
    ['a letter of the same word', stats(1, 4), 2],
    ['a space', stats(1, 4), 2],
    ['a second word', stats(2, 5), 3],
  ];
  for (const [what, next, times] of steps) {
    act(() => editorStats.set(next));
    expect(drawn, what).toBe(times);
    expect(document.body.textContent, what).toBe(String(next.words));
  }
});
