import { useTexts } from '../../i18n/use-texts';
import { Icon } from '../../kit/icon';
import type { Issue } from '../../model/result';

/** One correction in full, with the way to take it into the draft. */
export function IssueDetail({ issue, applied, onApply }: { issue: Issue; applied: boolean; onApply: () => void }) {
  const { m } = useTexts();
  const changes = issue.suggestion !== '' && issue.suggestion !== issue.quote;
  return (
    <div class={`issue-detail issue-${issue.type}`}>
      <div class="issue-detail-tags">
        <span class="issue-tag">{m.issues[issue.type]}</span>
        {issue.severity === 'major' && <span class="issue-major">{m.issues.major}</span>}
      </div>
      <p class="issue-detail-quote">
        <s>{issue.quote}</s>
      </p>
      {changes && (
        <div class="issue-detail-block">
          <h4>{m.report.suggestion}</h4>
          <p class="issue-detail-suggestion">{issue.suggestion}</p>
        </div>
      )}
      {issue.explanation && (
        <div class="issue-detail-block">
          <h4>{m.report.why}</h4>
          <p>{issue.explanation}</p>
        </div>
      )}
      {changes && (
        <button type="button" class={`button issue-apply${applied ? ' is-applied' : ''}`} disabled={applied} onClick={onApply}>
          <Icon name={applied ? 'check' : 'edit'} size={16} />
          {applied ? m.report.appliedToDraft : m.report.applyToDraft}
        </button>
      )}
    </div>
  );
}
