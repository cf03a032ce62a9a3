import { whenIdle, whenInputQuiet } from '../../kit/schedule';
import type { Document } from '../../library/document';

let prepared: { done: Promise<void>; open?: AbortSignal } | null = null;
let rehearsal: Promise<unknown> | null = null;
let exportAsked = false;

const idle = (): Promise<void> => new Promise((done) => whenIdle(done));

/**
 * Loads the PDF builder and its faces while the page is quiet, once a session, so that the first PDF export waits
 * for none of it; `afterMs` lets a screen's entrance finish first. With `rehearse`, the report of that assessment is
 * then built once and thrown away: the engine compiles the builder's code on its first run, which made the first
 * export of a session three to five times slower than the next. Started from the screen a PDF is exported from, never
 * at start-up, and only while that screen stays open (`open`): once it is left, the work stops after its current
 * step and the next call goes on from there. A failure is left for the export itself to report.
 */
export function preparePdf(afterMs = 0, rehearse?: { doc: Document; assessmentId: string }, open?: AbortSignal): Promise<void> {
  // A frame drawn, then a moment without keys or clicks: the screen stays smooth while the builder gets ready a
  // face at a time. Throws once the screen is left.
  const pause = async (): Promise<void> => {
    await new Promise((done) => requestAnimationFrame(() => whenInputQuiet(() => done(undefined), 30)));
    if (open?.aborted) throw new Error('left');
  };
  // A preparation for a screen already left stops at its next step; this one takes over.
  if (prepared && !prepared.open?.aborted) return prepared.done;
  const run = (async () => {
    await new Promise((done) => setTimeout(done, afterMs));
    await idle();
    await pause();
    const { buildPdf, prepareFonts } = await import('./build-pdf');
    await prepareFonts(pause);
    if (rehearse && !exportAsked) {
      await pause();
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
    if (prepared?.done === run) prepared = null;
  });
  prepared = { done: run, open };
  return run;
}

/**
 * Called as an export starts: a rehearsal not yet begun is left out, and one under way is waited for, since the
 * export's own build is quicker after it than beside it.
 */
export async function beforePdfExport(): Promise<void> {
  exportAsked = true;
  await rehearsal?.catch(() => undefined);
}
