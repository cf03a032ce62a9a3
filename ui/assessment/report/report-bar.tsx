import { useState } from 'preact/hooks';
import { useTexts } from '../../i18n/use-texts';
import type { Document } from '../../library/document';
import { AppMark } from '../../kit/brand';
import { Icon } from '../../kit/icon';
import { navigate } from '../../kit/navigation';
import { openOverlay } from '../../kit/overlays';
import { WindowButtons } from '../../kit/window-buttons';
import { ExtraIcon } from '../icons';
import type { Assessment } from '../../model/result';
import { exportDocument } from '../../files/export-document';

/** Opens the draft in the editor with the assess dialog over it. */
export function assessAgain(docId: string): void {
  navigate({ screen: 'editor', docId });
  openOverlay({ assess: { docId } });
}

export function ReportBar({ doc, assessment }: { doc: Document; assessment: Assessment }) {
  const t = useTexts();
  const { m } = t;
  const [exporting, setExporting] = useState(false);
  const time = Date.parse(assessment.createdAt);

  const exportPdf = () => {
    setExporting(true);
    exportDocument(doc.id, 'pdf-report')
      .catch(() => false)
      .finally(() => setExporting(false));
  };

  return (
    <header class="report-bar" data-drag-region>
      <button type="button" class="button button-quiet report-back" onClick={() => navigate({ screen: 'editor', docId: doc.id })}>
        <Icon name="arrow-left" size={16} />
        {m.report.back}
      </button>
      <div class="report-bar-title" data-drag-region>
        <AppMark class="report-bar-mark" />
        <strong>{doc.title}</strong>
        {Number.isFinite(time) && <span class="report-bar-date">{` · ${t.fmt(m.report.assessed, { date: t.date(time, true) })}`}</span>}
      </div>
      <div class="report-bar-actions">
        <button type="button" class="button" disabled={exporting} aria-busy={exporting} onClick={exportPdf}>
          {exporting ? <span class="spinner report-spinner" /> : <ExtraIcon name="pdf" size={16} />}
          {m.report.pdf}
        </button>
        <button type="button" class="button button-primary" onClick={() => assessAgain(doc.id)}>
          <Icon name="sparkle" size={16} />
          {m.report.again}
        </button>
      </div>
      <WindowButtons />
    </header>
  );
}
