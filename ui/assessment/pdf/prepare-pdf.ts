import { whenIdle } from '../../shell/lazy';
import type { Document } from '../../library/document';

let prepared: Promise<void> | null = null;

const idle = (): Promise<void> => new Promise((done) => whenIdle(done));

/**
 * Loads the PDF builder and its faces in the page's idle moments, once a session, so that the first PDF export
 * waits for none of it; `afterMs` lets a screen's entrance finish first. With `rehearse`, the report of that
 * assessment is also built once and thrown away: the engine compiles the builder's code on its first run, which
 * made the first export of a session three to five times slower than the next. Started from the screen a PDF is
 * exported from, never at start-up. A failure is left for the export itself to report, and the next call tries again.
 */
export function preparePdf(afterMs = 0, rehearse?: { doc: Document; assessmentId: string }): Promise<void> {
  prepared ??= (async () => {
    await new Promise((done) => setTimeout(done, afterMs));
    await idle();
    const { buildPdf, prepareFonts } = await import('./build-pdf');
    await prepareFonts(idle);
    if (rehearse) {
      await idle();
      const { currentPdfContext } = await import('./current-context');
      await buildPdf(rehearse.doc, { withAssessment: true, assessmentId: rehearse.assessmentId }, currentPdfContext());
    }
    performance.mark('writer:pdf-prepared');
  })().catch(() => {
    prepared = null;
  });
  return prepared;
}
