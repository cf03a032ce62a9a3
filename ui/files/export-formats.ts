import type { Messages } from '../i18n/messages';
import type { Document } from '../library/document';

export type ExportFormat = 'pdf' | 'pdf-report' | 'writer' | 'html' | 'txt';
export type ExportIcon = 'pdf' | 'sparkle' | 'save' | 'code' | 'file';

export interface ExportRow {
  format: ExportFormat;
  name: string;
  detail: string;
  icon: ExportIcon;
}

/** The export dialog's rows in their order; the report only once the draft has an assessment. */
export function exportRows(doc: Pick<Document, 'assessments'>, m: Messages): ExportRow[] {
  const d = m.exportDialog;
  const rows: ExportRow[] = [{ format: 'pdf', name: d.pdf, detail: d.pdfDetail, icon: 'pdf' }];
  if (doc.assessments.length) rows.push({ format: 'pdf-report', name: d.pdfReport, detail: d.pdfReportDetail, icon: 'sparkle' });
  rows.push(
    { format: 'writer', name: d.writer, detail: d.writerDetail, icon: 'save' },
    { format: 'html', name: d.html, detail: d.htmlDetail, icon: 'code' },
    { format: 'txt', name: d.txt, detail: d.txtDetail, icon: 'file' },
  );
  return rows;
}
