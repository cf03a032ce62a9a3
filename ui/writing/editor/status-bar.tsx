import { useTexts } from '../../i18n/use-texts';
import { Icon } from '../../kit/icon';
import { paragraphCount, type EditorStats } from '../stats/measure';
import { readingMinutes } from '../stats/goals';
import { useEditorStats } from '../stats/use-editor-stats';

interface Counts {
  words: number;
  characters: number;
  paragraphs: number;
}

const countsOf = (stats: EditorStats): Counts => ({ words: stats.words, characters: stats.characters, paragraphs: paragraphCount(stats) });
const sameCounts = (a: Counts, b: Counts): boolean => a.words === b.words && a.characters === b.characters && a.paragraphs === b.paragraphs;

/** The counts alone are drawn again as the student types; the rest of the bar stays. */
function StatusCounts({ wordsOnly }: { wordsOnly: boolean }) {
  const { m, fmt, plural, number } = useTexts();
  const stats = useEditorStats(countsOf, sameCounts);
  return (
    <div class="status-counts">
      <span>{plural(m.common.words, stats.words)}</span>
      {!wordsOnly && (
        <>
          <span>{plural(m.common.characters, stats.characters)}</span>
          <span>{plural(m.common.paragraphs, stats.paragraphs)}</span>
          <span>{fmt(m.editor.minRead, { n: number(readingMinutes(stats.words)) })}</span>
        </>
      )}
    </div>
  );
}

export function StatusBar({ focusMode, wordsOnly, onToggleFocus }: {
  focusMode: boolean;
  wordsOnly: boolean;
  onToggleFocus: () => void;
}) {
  const { m } = useTexts();
  return (
    <div class="status-bar">
      {/* A narrow stage keeps the counts that fit whole; the rest wrap onto a line that is never shown. */}
      <StatusCounts wordsOnly={wordsOnly} />
      <button type="button" class="status-focus" onClick={onToggleFocus}>
        <Icon name={focusMode ? 'focus-leave' : 'focus'} size={14} />
        {focusMode ? m.editor.leaveFocus : m.editor.focusMode}
        <kbd>Ctrl Shift F</kbd>
      </button>
    </div>
  );
}
