import { memo } from 'preact/compat';
import { resultScoreText } from '../../model/score-text';
import { useTexts } from '../../i18n/use-texts';
import { library } from '../../library/library';
import type { Document } from '../../library/document';
import { Icon } from '../../kit/icon';
import { Menu, type MenuEntry } from '../../kit/menu';
import { navigate } from '../../kit/navigation';
import { openOverlay } from '../../kit/overlays';
import { showToast } from '../../kit/toasts';
import { taskLabel } from '../../model/tasks';
import { ExamTile } from '../exam-tile';
import { latestResult } from '../results';

interface RowProps {
  doc: Document;
  /** Below the first screen: drawn without rising in, laid out once near. */
  below: boolean;
  /** The row's place in the whole list and the list's length: screen readers tell them, as not every row is drawn. */
  place: number;
  of: number;
}

// Memoised: rows are added as the list scrolls, and those already drawn stay as they are.
export const DraftRow = memo(function DraftRow({ doc, below, place, of }: RowProps) {
  const t = useTexts();
  const { m } = t;
  const result = latestResult(doc);
  const newest = doc.assessments[0];
  const open = () => navigate({ screen: 'editor', docId: doc.id });
  const openReport = () => newest && navigate({ screen: 'report', docId: doc.id, assessmentId: newest.id });
  const label = taskLabel(m, doc);

  const entries: MenuEntry[] = [
    { icon: 'edit', label: m.drafts.menuOpen, onSelect: open },
    ...(result ? [{ icon: 'sparkle' as const, label: m.drafts.menuReport, onSelect: openReport }] : []),
    {
      icon: 'copy',
      label: m.drafts.menuDuplicate,
      onSelect: () => {
        if (library.duplicateDocument(doc.id, `(${m.common.duplicate.toLowerCase()})`)) showToast(m.toasts.duplicated);
      },
    },
    { icon: 'share', label: m.drafts.menuExport, onSelect: () => openOverlay({ exportDoc: { docId: doc.id } }) },
    { kind: 'separator' },
    {
      icon: 'trash',
      label: m.drafts.menuDelete,
      danger: true,
      onSelect: () => {
        const undo = library.deleteDocument(doc.id);
        showToast(t.fmt(m.drafts.deleted, { title: doc.title }), { action: { label: m.common.undo, run: undo } });
      },
    },
  ];

  return (
    <li class={below ? 'draft-row draft-row-below' : 'draft-row'} aria-posinset={place} aria-setsize={of}>
      <div
        class="draft-open"
        role="link"
        tabIndex={0}
        onClick={open}
        onKeyDown={(event) => {
          if (event.key === 'Enter') open();
        }}
      >
        <ExamTile exam={doc.exam} />
        <span class="draft-text">
          <span class="draft-title">{doc.title}</span>
          <span class="draft-prompt">{doc.prompt || label}</span>
        </span>
      </div>
      <span class="draft-meta">
        <span>{label}</span>
        <span class="draft-meta-sub">
          {doc.assessments.length > 0 ? t.plural(m.drafts.assessed, doc.assessments.length) : m.drafts.notAssessed}
        </span>
      </span>
      <span class="draft-meta">
        <span>{t.plural(m.common.words, doc.words)}</span>
        <span class="draft-meta-sub">{t.relative(doc.updatedAt)}</span>
      </span>
      {result ? (
        <button type="button" class="badge badge-button" title={m.drafts.menuReport} onClick={openReport}>
          {resultScoreText(result)}
        </button>
      ) : (
        <span class="badge badge-quiet">—</span>
      )}
      <Menu label={m.common.more} entries={entries} />
    </li>
  );
});
