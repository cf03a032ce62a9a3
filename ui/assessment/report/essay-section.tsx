import { useEffect, useMemo, useRef, useState } from 'preact/hooks';
import { useTexts } from '../../i18n/use-texts';
import type { Document } from '../../library/document';
import { Icon } from '../../kit/icon';
import { FigureThumb } from '../../kit/figure/figure-thumb';
import { OwnPicture } from '../../kit/figure/own-picture';
import { figureOfPrompt } from '../../model/question-figures';
import { applyIssueToStored, isApplied } from '../apply';
import { markEssay } from '../../model/mark-essay';
import { ISSUE_TYPES, type Assessment, type IssueType } from '../../model/result';
import { IssueDetail } from './issue-detail';

interface EssayProps {
  doc: Document;
  assessment: Assessment;
  selected: number | null;
  onSelect: (index: number | null) => void;
}

/** The assessed text with its corrections marked, the legend that hides types, and the list or the chosen correction. */
export function EssaySection({ doc, assessment, selected, onSelect }: EssayProps) {
  const t = useTexts();
  const { m } = t;
  const { issues } = assessment.result;
  const [hidden, setHidden] = useState<ReadonlySet<IssueType>>(new Set());
  const paragraphs = useMemo(() => markEssay(assessment.text, issues), [assessment.text, issues]);
  const counts = new Map<IssueType, number>();
  for (const issue of issues) counts.set(issue.type, (counts.get(issue.type) ?? 0) + 1);
  const chosen = selected !== null ? issues[selected] : undefined;
  const chosenApplied = selected !== null && isApplied(assessment, selected);
  const aside = useRef<HTMLElement>(null);
  const figure = figureOfPrompt(doc.prompt);
  const previous = useRef<number | null>(selected);

  // Choosing from the list, going back to it or applying removes or disables the button that had the focus;
  // give the keyboard the next thing to press instead of leaving it on the page.
  useEffect(() => {
    const was = previous.current;
    previous.current = selected;
    // A button just disabled or removed may still be the active element until the engine's next focus fix-up
    // (Chromium and WebKit both run it at the next rendering update), which then drops the focus on the page.
    const active = document.activeElement;
    if (active && active !== document.body && active.isConnected && !active.matches(':disabled')) return;
    const root = aside.current;
    const target =
      selected !== null
        ? root?.querySelector<HTMLElement>('.essay-chosen button:not(:disabled)')
        : root?.querySelectorAll<HTMLElement>('.essay-issue')[was ?? 0];
    target?.focus({ preventScroll: true });
  }, [selected, chosenApplied]);

  const toggle = (type: IssueType) =>
    setHidden((old) => {
      const next = new Set(old);
      if (!next.delete(type)) next.add(type);
      return next;
    });

  return (
    <section class="report-section" id="essay">
      <h2 class="report-heading">{m.report.essayTitle}</h2>
      <p class="report-hint">{issues.length ? m.report.essayHint : m.report.essayNoIssues}</p>
      {figure ? <FigureThumb figure={figure} /> : doc.ownFigure && <OwnPicture figure={doc.ownFigure} fallback={m.figure.picture} />}
      <div class="essay-layout">
        <div class="essay-sheet">
          {paragraphs.map((runs, p) => (
            <p key={p}>
              {runs.map((run, r) => {
                if (run.issue === null) return run.text;
                const index = run.issue;
                const issue = issues[index];
                if (!issue) return run.text;
                const classes = [
                  'essay-mark',
                  `issue-${issue.type}`,
                  index === selected && 'is-selected',
                  isApplied(assessment, index) && 'is-applied',
                  hidden.has(issue.type) && 'is-hidden',
                ];
                return (
                  <span
                    key={r}
                    class={classes.filter(Boolean).join(' ')}
                    role="button"
                    tabIndex={0}
                    aria-pressed={index === selected}
                    // The colour says the type on screen; the name says it to a screen reader.
                    aria-label={`${run.text}, ${m.issues[issue.type]}`}
                    onClick={() => onSelect(index)}
                    onKeyDown={(event) => {
                      if (event.key !== 'Enter' && event.key !== ' ') return;
                      event.preventDefault();
                      onSelect(index);
                    }}
                  >
                    {run.text}
                  </span>
                );
              })}
            </p>
          ))}
        </div>
        {issues.length > 0 && (
          <aside class="essay-aside" ref={aside}>
            <div class="essay-legend chips">
              {ISSUE_TYPES.filter((type) => counts.has(type)).map((type) => (
                <button
                  key={type}
                  type="button"
                  class={`chip legend-chip issue-${type}`}
                  aria-pressed={!hidden.has(type)}
                  onClick={() => toggle(type)}
                >
                  <span class="legend-dot" />
                  {m.issues[type]}
                  <span class="legend-count">{t.number(counts.get(type) ?? 0)}</span>
                </button>
              ))}
            </div>
            {chosen && selected !== null ? (
              <div class="essay-chosen">
                <IssueDetail
                  issue={chosen}
                  applied={chosenApplied}
                  onApply={() => applyIssueToStored(doc, assessment, selected)}
                />
                <button type="button" class="link-button essay-back" onClick={() => onSelect(null)}>
                  <Icon name="chevron-left" size={15} />
                  {t.plural(m.report.corrections, issues.length)}
                </button>
              </div>
            ) : (
              <ul class="essay-issues">
                {issues.map((issue, index) => (
                  <li key={index}>
                    <button
                      type="button"
                      class={`essay-issue issue-${issue.type}${isApplied(assessment, index) ? ' is-applied' : ''}`}
                      onClick={() => onSelect(index)}
                    >
                      <span class="essay-issue-bar" />
                      <span class="essay-issue-text">
                        <span class="essay-issue-quote">{issue.quote}</span>
                        {issue.suggestion !== issue.quote && issue.suggestion !== '' && (
                          <span class="essay-issue-suggestion">{`→ ${issue.suggestion}`}</span>
                        )}
                      </span>
                    </button>
                  </li>
                ))}
              </ul>
            )}
          </aside>
        )}
      </div>
    </section>
  );
}
