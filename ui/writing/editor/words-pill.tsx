import { useTexts } from '../../i18n/use-texts';
import { targetProgress } from '../stats/goals';
import { useEditorStats, wordsOf } from '../stats/use-editor-stats';

export function WordsPill({ target }: { target: number }) {
  const { m, number } = useTexts();
  const words = useEditorStats(wordsOf);
  const progress = targetProgress(words, target);
  return (
    <div class={progress.state === 'reached' ? 'words-pill is-done' : 'words-pill'} title={m.editor.wordTarget}>
      <span class="words-pill-count">
        {number(words)}
        {target > 0 && <span class="words-pill-target"> / {number(target)}</span>}
      </span>
      {target > 0 && (
        <span class="words-pill-bar" aria-hidden="true">
          <span style={{ width: `${progress.fraction * 100}%` }} />
        </span>
      )}
    </div>
  );
}
