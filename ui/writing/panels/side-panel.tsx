import { useTexts } from '../../i18n/use-texts';
import type { Document } from '../../library/document';
import { Icon } from '../../kit/icon';
import { FaultBoundary } from '../../kit/fault-boundary';
import { correctionCount, FeedbackTab } from './feedback-tab';
import { GoalsTab } from './goals-tab';
import { NotesTab } from './notes-tab';

export type PanelTab = 'goals' | 'notes' | 'feedback';

export interface SidePanelProps {
  doc: Document;
  tab: PanelTab;
  onTab: (tab: PanelTab) => void;
  onClose: () => void;
  onAssess: () => void;
  onOpenReport: (assessmentId: string) => void;
  manuscript: HTMLElement | null;
  focusMode: boolean;
  onReplaced: () => void;
  /** Instant checks run in the editor. */
  checking?: boolean;
}

export function SidePanel({ doc, tab, onTab, onClose, onAssess, onOpenReport, manuscript, focusMode, onReplaced, checking = false }: SidePanelProps) {
  const { m, number } = useTexts();
  const badge = correctionCount(doc);
  const tabs: ReadonlyArray<[PanelTab, string]> = [
    ['goals', m.editor.tabGoals],
    ['notes', m.editor.tabNotes],
    ['feedback', m.editor.tabFeedback],
  ];
  return (
    <div class="side-panel">
      <div class="rail-head side-panel-head">
        <div class="panel-tabs" role="tablist" aria-label={m.editor.sidePanel}>
          {tabs.map(([id, label]) => (
            <button
              key={id}
              type="button"
              role="tab"
              id={`panel-tab-${id}`}
              aria-selected={tab === id}
              aria-controls="panel-body"
              class="panel-tab"
              title={label}
              onClick={() => onTab(id)}
            >
              <span class="panel-tab-label">{label}</span>
              {id === 'feedback' && badge > 0 && <span class="panel-badge">{number(badge)}</span>}
            </button>
          ))}
        </div>
        <button type="button" class="icon-button" title={m.common.close} aria-label={m.editor.closeSidePanel} onClick={onClose}>
          <Icon name="chevron-right" size={16} />
        </button>
      </div>
      <div class="rail-body" id="panel-body" role="tabpanel" aria-labelledby={`panel-tab-${tab}`}>
        <FaultBoundary key={`${doc.id}:${tab}`} part={`${tab} panel`}>
        {tab === 'goals' && <GoalsTab doc={doc} />}
        {tab === 'notes' && <NotesTab key={doc.id} doc={doc} />}
        {tab === 'feedback' && (
          <FeedbackTab
            doc={doc}
            onAssess={onAssess}
            onOpenReport={onOpenReport}
            manuscript={manuscript}
            highlight={!focusMode}
            onReplaced={onReplaced}
            checking={checking}
          />
        )}
        </FaultBoundary>
      </div>
    </div>
  );
}
