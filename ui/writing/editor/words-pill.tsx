import { useTexts } from '../../i18n/use-texts';
import { useStore } from '../../store/use-store';
import { editorStats } from '../stats/editor-stats';
import { targetProgress } from '../stats/goals';

export function WordsPill({ target }: { target: number }) {
  const { m, number } = useTexts();
  const { words } = useStore(editorStats);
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
