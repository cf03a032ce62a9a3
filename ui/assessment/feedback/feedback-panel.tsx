import { useEffect } from 'preact/hooks';
import { useTexts } from '../../i18n/use-texts';
import type { Document } from '../../library/document';
import { Icon } from '../../kit/icon';
import { showToast } from '../../kit/toasts';
import { applyIssueInEditor, isApplied, recordAppliedInEditor } from '../apply';
import { locateIssue } from '../../model/find-quote';
import { showInText, wantCorrections } from '../highlights';
import type { Assessment, Issue } from '../../model/result';
import { assessedTime, criterionFill, criterionName, criterionScoreText, feedbackLabel, resultScoreText } from '../../model/score-text';
import '../issue-colours.css';
import './feedback.css';

export interface FeedbackPanelProps {
  doc: Document;
  onOpenReport: (assessmentId: string) => void;
  /** The live manuscript; by default the editor's `.manuscript` element on the page. */
  manuscript?: HTMLElement | null;
  /** Whether corrections are painted into the text: off in focus mode. */
  highlight?: boolean;
  /**
   * Runs a change of the text as one undo step of the editor, then its input handler; without it, the change is
   * followed by an input event of its kind on the manuscript.
   */
  edit?: (change: () => boolean) => boolean;
}

function liveManuscript(given: HTMLElement | null | undefined): HTMLElement | null {
  return given ?? document.querySelector<HTMLElement>('.manuscript[contenteditable]');
}

function IssueItem({ issue, applied, onShow, onApply }: { issue: Issue; applied: boolean; onShow: () => void; onApply: () => void }) {
  const { m } = useTexts();
  const changes = issue.suggestion !== '' && issue.suggestion !== issue.quote;
  return (
    <li class={`fb-issue issue-${issue.type}${applied ? ' is-applied' : ''}`}>
      <button type="button" class="fb-issue-quote" title={m.editor.showInText} onClick={onShow}>
        <span class="issue-tag">{m.issues[issue.type]}</span>
        <span class="fb-quote">{issue.quote}</span>
      </button>
      {changes && (
        <div class="fb-suggestion">
          <Icon name="arrow" size={14} />
          <span class="fb-suggestion-text">{issue.suggestion}</span>
          <button type="button" class="button fb-apply" disabled={applied} onClick={onApply}>
            {applied && <Icon name="check" size={14} />}
            {applied ? m.common.applied : m.common.apply}
          </button>
        </div>
      )}
      {issue.explanation && <p class="fb-explanation">{issue.explanation}</p>}
    </li>
  );
}

/** The newest assessment in the editor's side panel: score, criteria and the corrections, shown and applied in the text. */
export function FeedbackPanel({ doc, onOpenReport, manuscript, highlight = true, edit }: FeedbackPanelProps) {
  const t = useTexts();
  const { m } = t;
  const latest: Assessment | undefined = doc.assessments[0];

  useEffect(() => wantCorrections(doc.id, highlight), [doc.id, highlight]);

  if (!latest) return null;
  const { result } = latest;
  const label = feedbackLabel(result.overall, m);
  const time = assessedTime(latest.createdAt);

  const show = (issue: Issue) => {
    const root = liveManuscript(manuscript);
    const range = root ? locateIssue(root, issue, latest.text) : null;
    if (range) showInText(range);
    else showToast(m.editor.passageGone, { tone: 'error' });
  };

  const apply = (issue: Issue, index: number) => {
    const root = liveManuscript(manuscript);
    const change = () => root !== null && applyIssueInEditor(root, issue, latest.text);
    const applied = edit ? edit(change) : change();
    if (!root || !applied) {
      showToast(m.editor.passageGone, { tone: 'error' });
      return;
    }
    if (!edit) root.dispatchEvent(new InputEvent('input', { bubbles: true, inputType: 'insertReplacementText' }));
    recordAppliedInEditor(doc.id, doc.assessments, latest.id, index);
  };

  return (
    <div class="feedback-panel">
      <button type="button" class="fb-hero" onClick={() => onOpenReport(latest.id)}>
        <span class="fb-score">{resultScoreText(result)}</span>
        <span class="fb-hero-text">
          <span class="panel-caption">{m.editor.latestAssessment}</span>
          {label && <span class="fb-label">{label}</span>}
          {time !== null && <span class="fb-date">{t.date(time, true)}</span>}
        </span>
        <Icon name="chevron-right" size={16} />
      </button>

      {result.criteria.length > 0 && (
        <ul class="fb-criteria">
          {result.criteria.map((criterion, i) => (
            <li key={`${criterion.key}-${i}`}>
              <span class="fb-criterion-name">{criterionName(criterion, m)}</span>
              <span class="fb-criterion-bar">
                <span style={{ width: `${criterionFill(criterion) * 100}%` }} />
              </span>
              <span class="fb-criterion-score">{criterionScoreText(criterion)}</span>
            </li>
          ))}
        </ul>
      )}

      {result.issues.length > 0 && (
        <section class="fb-corrections">
          <h3 class="panel-caption">{m.editor.corrections}</h3>
          <ul>
            {result.issues.map((issue, index) => (
              <IssueItem
                key={index}
                issue={issue}
                applied={isApplied(latest, index)}
                onShow={() => show(issue)}
                onApply={() => apply(issue, index)}
              />
            ))}
          </ul>
        </section>
      )}

      <button type="button" class="button fb-open" onClick={() => onOpenReport(latest.id)}>
        {m.editor.openReport}
        <Icon name="arrow" size={15} />
      </button>
    </div>
  );
}
