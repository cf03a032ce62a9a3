import { whenIdle } from '../../shell/lazy';
import type { Document } from '../../library/document';

let prepared: Promise<void> | null = null;
let rehearsal: Promise<unknown> | null = null;
let exportAsked = false;

const idle = (): Promise<void> => new Promise((done) => whenIdle(done));
// A frame drawn, then a moment: the screen stays smooth while the builder gets ready a face at a time.
const betweenFrames = (): Promise<void> => new Promise((done) => requestAnimationFrame(() => setTimeout(done, 30)));

/**
 * Loads the PDF builder and its faces while the page is quiet, once a session, so that the first PDF export waits
 * for none of it; `afterMs` lets a screen's entrance finish first. With `rehearse`, the report of that assessment is
 * then built once and thrown away: the engine compiles the builder's code on its first run, which made the first
 * export of a session three to five times slower than the next. Started from the screen a PDF is exported from, never
 * at start-up. A failure is left for the export itself to report, and the next call tries again.
 */
export function preparePdf(afterMs = 0, rehearse?: { doc: Document; assessmentId: string }): Promise<void> {
  prepared ??= (async () => {
    await new Promise((done) => setTimeout(done, afterMs));
    await idle();
    const { buildPdf, prepareFonts } = await import('./build-pdf');
    await prepareFonts(betweenFrames);
    if (rehearse && !exportAsked) {
      await betweenFrames();
      if (!exportAsked) {
        const { currentPdfContext } = await import('./current-context');
        rehearsal = buildPdf(rehearse.doc, { withAssessment: true, assessmentId: rehearse.assessmentId }, currentPdfContext());
        await rehearsal.finally(() => {
          rehearsal = null;
        });
      }
    }
    performance.mark('writer:pdf-prepared');
  })().catch(() => {
    prepared = null;
  });
  return prepared;
}

/**
 * Called as an export starts: a rehearsal not yet begun is left out, and one under way is waited for, since the
 * export's own build is quicker after it than beside it.
 */
export async function beforePdfExport(): Promise<void> {
  exportAsked = true;
  await rehearsal?.catch(() => undefined);
}
