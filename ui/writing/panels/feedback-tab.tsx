import { FeedbackPanel } from '../../assessment/feedback/feedback-panel';
import { useTexts } from '../../i18n/use-texts';
import type { Document } from '../../library/document';
import { Icon } from '../../kit/icon';
import { useEditorStats, wordsOf } from '../stats/use-editor-stats';
import { ChecksSection } from '../checks/checks-section';

export interface FeedbackTabProps {
  doc: Document;
  onAssess: () => void;
  onOpenReport: (assessmentId: string) => void;
  /** The live manuscript, where corrections are marked and applied. */
  manuscript: HTMLElement | null;
  /** Corrections are marked in the text only outside focus mode. */
  highlight: boolean;
  /** Runs a change of the text as one undo step of the editor, then its input handler; answers whether it changed the text. */
  edit: (change: () => boolean) => boolean;
  /** Instant checks run in this editor: their section shows. */
  checking: boolean;
}

/** The newest assessment; until there is one, the way to ask for it. */
export function FeedbackTab({ doc, onAssess, onOpenReport, manuscript, highlight, edit, checking }: FeedbackTabProps) {
  const { m } = useTexts();
  const words = useEditorStats(wordsOf);
  const latest = doc.assessments[0];
  if (!latest) {
    return (
      <>
      <div class="feedback-empty">
        <span class="feedback-empty-icon">
          <Icon name="sparkle" size={22} />
        </span>
        <h3>{m.editor.feedbackEmptyTitle}</h3>
        <p>{m.editor.feedbackEmptyBody}</p>
        <button type="button" class="button button-primary" disabled={words === 0 && doc.words === 0} onClick={onAssess}>
          <Icon name="sparkle" size={15} />
          {m.editor.assess}
        </button>
      </div>
      {checking && <ChecksSection />}
      </>
    );
  }
  // The newest assessment, its corrections and their marks in the text belong to the assessment's own module.
  return (
    <>
      <FeedbackPanel doc={doc} onOpenReport={onOpenReport} manuscript={manuscript} highlight={highlight} edit={edit} />
      {checking && <ChecksSection />}
    </>
  );
}

/** The number of corrections of the newest assessment, for the tab's badge. */
export function correctionCount(doc: Document): number {
  const result = doc.assessments[0]?.result;
  if (typeof result !== 'object' || result === null) return 0;
  const issues = (result as { issues?: unknown }).issues;
  return Array.isArray(issues) ? issues.length : 0;
}
