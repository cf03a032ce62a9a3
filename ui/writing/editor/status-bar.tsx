import { useTexts } from '../../i18n/use-texts';
import { Icon } from '../../shell/icon';
import { useStore } from '../../store/use-store';
import { editorStats } from '../stats/editor-stats';
import { paragraphCount } from '../stats/measure';
import { readingMinutes } from '../stats/goals';

export function StatusBar({ focusMode, wordsOnly, onToggleFocus }: {
  focusMode: boolean;
  wordsOnly: boolean;
  onToggleFocus: () => void;
}) {
  const { m, fmt, plural, number } = useTexts();
  const stats = useStore(editorStats);
  return (
    <div class="status-bar">
      {/* A narrow stage keeps the counts that fit whole; the rest wrap onto a line that is never shown. */}
      <div class="status-counts">
        <span>{plural(m.common.words, stats.words)}</span>
        {!wordsOnly && (
          <>
            <span>{plural(m.common.characters, stats.characters)}</span>
            <span>{plural(m.common.paragraphs, paragraphCount(stats))}</span>
            <span>{fmt(m.editor.minRead, { n: number(readingMinutes(stats.words)) })}</span>
          </>
        )}
      </div>
      <button type="button" class="status-focus" onClick={onToggleFocus}>
        <Icon name={focusMode ? 'focus-leave' : 'focus'} size={14} />
        {focusMode ? m.editor.leaveFocus : m.editor.focusMode}
        <kbd>Ctrl Shift F</kbd>
      </button>
    </div>
  );
}
