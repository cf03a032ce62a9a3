import { useEffect, useState } from 'preact/hooks';
import { editorStats } from './editor-stats';
import type { EditorStats } from './measure';

/**
 * One part of the open editor's figures; the caller is drawn again only when that part changes. The figures are
 * measured after every keystroke, and most of what shows them (the word count, the outline) stays the same then.
 */
export function useEditorStats<T>(pick: (stats: EditorStats) => T, same: (a: T, b: T) => boolean = Object.is): T {
  const [value, setValue] = useState(() => pick(editorStats.get()));
  useEffect(() => {
    const update = (stats: EditorStats) => setValue((old) => {
      const next = pick(stats);
      return same(old, next) ? old : next;
    });
    // The figures may have changed between the first drawing and the subscription.
    update(editorStats.get());
    return editorStats.subscribe(update);
    // `pick` and `same` name one part of the figures for the caller's whole life.
  }, []);
  return value;
}

export const wordsOf = (stats: EditorStats): number => stats.words;
