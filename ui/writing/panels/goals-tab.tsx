import { useTexts } from '../../i18n/use-texts';
import type { Document } from '../../library/document';
import { Icon } from '../../kit/icon';
import { useStore } from '../../store/use-store';
import { targetProgress } from '../stats/goals';
import { useEditorStats, wordsOf } from '../stats/use-editor-stats';
import { isOvertime, timerText } from '../timer/timer-state';
import { timerStore, toggleTimer } from '../timer/page-timer';
import { Checklist } from './checklist';
import { TargetRing } from './target-ring';

export function GoalsTab({ doc }: { doc: Document }) {
  const { m, plural } = useTexts();
  const words = useEditorStats(wordsOf);
  const timer = useStore(timerStore);
  const progress = targetProgress(words, doc.target);
  const { text, overtime } = timerText(timer);
  const counting = timer.limit > 0 && !isOvertime(timer);

  return (
    <div class="goals">
      <div class="goals-target">
        <TargetRing words={words} target={doc.target} fraction={progress.fraction} />
        <p class={`target-note is-${progress.state}`}>
          {progress.state === 'reached' && <Icon name="check" size={15} />}
          {progress.state === 'reached'
            ? m.editor.targetReached
            : progress.state === 'toGo'
              ? plural(m.editor.wordsToGo, progress.toGo)
              : m.editor.noTarget}
        </p>
      </div>
      <div class="goals-timer">
        <div>
          <div class="panel-caption">{counting ? m.editor.timer.timeLeft : m.editor.timer.timeUsed}</div>
          <div class={overtime ? 'goals-time is-overtime' : 'goals-time'}>{text}</div>
        </div>
        <button
          type="button"
          class="round-button"
          title={timer.running ? m.editor.timer.pause : m.editor.timer.start}
          aria-label={timer.running ? m.editor.timer.pause : m.editor.timer.start}
          onClick={toggleTimer}
        >
          <Icon name={timer.running ? 'pause' : 'play'} size={16} />
        </button>
      </div>
      <Checklist doc={doc} />
    </div>
  );
}
