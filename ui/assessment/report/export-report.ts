// The PDF builder and `exportDocument` come with the files work, found here by file name so that this
// screen needs no change when they arrive; until then the button only shows its busy state.
type ExportModule = { exportDocument: (id: string, format: string) => Promise<boolean> };

const modules = import.meta.glob<ExportModule>('../../**/export-document.ts');

/** Exports the document's report PDF; true when a file was written. */
export async function exportReportPdf(docId: string): Promise<boolean> {
  const load = Object.values(modules)[0];
  if (!load) return false;
  const { exportDocument } = await load();
  return exportDocument(docId, 'pdf-report');
}
