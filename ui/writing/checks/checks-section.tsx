import { showInText } from '../../assessment/highlights';
import { useTexts } from '../../i18n/use-texts';
import { useStore } from '../../store/use-store';
import { checkMarks } from './instant-checks';
import { CHECK_TYPES, checkExplanation } from './kinds';
import type { CheckMark } from './block-checks';
import './checks.css';

/** Puts the caret at the start of a mark, which opens its card, and brings it into view. */
function goToMark(mark: CheckMark): void {
  const start = mark.range.startContainer;
  const root = (start instanceof Element ? start : start.parentElement)?.closest<HTMLElement>('.manuscript');
  showInText(mark.range);
  if (!root) return;
  root.focus({ preventScroll: true });
  const caret = mark.range.cloneRange();
  caret.collapse(true);
  const selection = document.getSelection();
  selection?.removeAllRanges();
  selection?.addRange(caret);
}

/** The Feedback tab's instant checks: how many of each type, and a list that jumps to each. */
export function ChecksSection() {
  const t = useTexts();
  const { m } = t;
  const marks = useStore(checkMarks);
  const counts = CHECK_TYPES.map((type) => [type, marks.filter((mk) => mk.type === type).length] as const).filter(([, n]) => n > 0);
  return (
    <section class="fb-checks" aria-label={m.checks.section}>
      <h3 class="panel-caption">{m.checks.section}</h3>
      <p class="fb-checks-coverage">{m.checks.coverage}</p>
      {marks.length === 0 ? (
        <p class="fb-checks-none">{m.checks.none}</p>
      ) : (
        <>
          <ul class="fb-check-counts">
            {counts.map(([type, n]) => (
              <li key={type} class={`issue-${type}`}>
                <span class="issue-tag">{m.issues[type]}</span>
                <span class="fb-check-count">{t.number(n)}</span>
              </li>
            ))}
          </ul>
          <ul class="fb-check-list">
            {marks.map((mark) => {
              const explained = checkExplanation(mark.finding, m.checks.rules, t.fmt);
              return (
                <li key={mark.key} class={`issue-${mark.type}`}>
                  <button type="button" class="fb-check" onClick={() => goToMark(mark)}>
                    <span class="fb-check-words">{mark.finding.problem}</span>
                    <span class="fb-check-message">{explained.text}</span>
                    {explained.example && <span class="fb-check-example">{explained.example}</span>}
                  </button>
                </li>
              );
            })}
          </ul>
        </>
      )}
    </section>
  );
}
