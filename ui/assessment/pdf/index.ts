// The report screen's entry to the PDF work. Light on purpose: the builder itself (pdf-lib and the fonts) is
// loaded by the export on the first PDF only.
import type { Document } from '../../library/document';
import { exportDocument } from '../../library/export-document';
import type { Assessment } from '../result';

/**
 * "PDF report": builds the report PDF and saves it through the save dialog; true when a file was written.
 * The report always carries the draft's newest assessment, whichever one the screen shows.
 */
export function exportReportPdf(doc: Pick<Document, 'id'>, _shown?: Assessment): Promise<boolean> {
  return exportDocument(doc.id, 'pdf-report');
}
