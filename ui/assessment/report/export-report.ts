import { exportDocument } from '../../files/export-document';

/** Exports the document's report PDF; true when a file was written. Failures are reported by the export itself. */
export function exportReportPdf(docId: string): Promise<boolean> {
  return exportDocument(docId, 'pdf-report');
}
