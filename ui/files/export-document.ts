import { beforePdfExport } from './pdf/prepare-pdf';
import { bridge } from '../bridge';
import type { Bridge, SaveOptions } from '../bridge/types';
import { localeStore } from '../i18n/locale';
import { textsFor, type Texts } from '../i18n/text';
import { showToast } from '../kit/toasts';
import type { Document } from '../library/document';
import { textExport } from './export-text';
import { htmlExport } from './export-html';
import type { ExportFormat } from './export-formats';
import { library } from '../library/library';
import { baseName, manuscriptText } from '../library/manuscript';
import { wellFormedValue } from '../library/well-formed';


/** Builds a PDF of a draft (the builder is loaded on the first PDF export). */
export type PdfMaker = (doc: Document, withAssessment: boolean) => Promise<Uint8Array>;

export interface ExportDeps {
  bridge: Pick<Bridge, 'saveText' | 'saveBytes'>;
  getDocument: (id: string) => Document | undefined;
  texts: () => Texts | null;
  makePdf: PdfMaker;
  notify: (message: string, tone: 'info' | 'error') => void;
  log: (message: string, error: unknown) => void;
}

export function createExporter(deps: ExportDeps) {
  /** One export through a save dialog; true when a file was written. A cancelled dialog shows nothing. */
  return async function exportDocument(id: string, format: ExportFormat): Promise<boolean> {
    const stored = deps.getDocument(id);
    const t = deps.texts();
    if (!stored || !t) return false;
    // Every format, the PDF builders' text and the suggested file name included, gets well-formed text.
    const doc = wellFormedValue(stored);
    const { m } = t;
    const options = (label: string): SaveOptions => ({ title: m.exportDialog.dialogTitle, label, reveal: true });
    try {
      let path: string | null;
      if (format === 'writer') path = await deps.bridge.saveText('writer', doc.title, manuscriptText(doc), options(m.exportDialog.fileLabel));
      else if (format === 'html') path = await deps.bridge.saveText('html', doc.title, htmlExport(doc, t), options(m.exportDialog.html));
      else if (format === 'txt') path = await deps.bridge.saveText('txt', doc.title, textExport(doc, m), options(m.exportDialog.txt));
      else {
        const report = format === 'pdf-report';
        const bytes = await deps.makePdf(doc, report);
        const name = report ? `${doc.title} — ${m.pdf.reportTitle}` : doc.title;
        path = await deps.bridge.saveBytes('pdf', name, bytes, options(m.exportDialog.pdf));
      }
      if (!path) return false;
      deps.notify(t.fmt(m.exportDialog.saved, { file: baseName(path) }), 'info');
      return true;
    } catch (error) {
      deps.log('The export failed', error);
      deps.notify(m.exportDialog.failed, 'error');
      return false;
    }
  };
}

const makePdf: PdfMaker = async (doc, withAssessment) => {
  await beforePdfExport();
  const [{ buildPdf }, { currentPdfContext }] = await Promise.all([
    import('./pdf/build-pdf'),
    import('./pdf/current-context'),
  ]);
  return buildPdf(doc, { withAssessment }, currentPdfContext());
};

export const exportDocument = createExporter({
  bridge,
  getDocument: library.getDocument,
  texts: () => {
    const locale = localeStore.get();
    return locale ? textsFor(locale) : null;
  },
  makePdf,
  notify: (message, tone) => showToast(message, { tone }),
  log: (message, error) => console.error(message, error),
});
