import { whenIdle } from '../../shell/lazy';

let prepared: Promise<void> | null = null;

const idle = (): Promise<void> => new Promise((done) => whenIdle(done));

/**
 * Loads the PDF builder and its faces in the page's idle moments, once a session, so that the first PDF export
 * waits for none of it; `afterMs` lets a screen's entrance finish first. Started from the screen a PDF is exported
 * from, never at start-up. A failure is left for the export itself to report, and the next call tries again.
 */
export function preparePdf(afterMs = 0): Promise<void> {
  prepared ??= (async () => {
    await new Promise((done) => setTimeout(done, afterMs));
    await idle();
    const { prepareFonts } = await import('./build-pdf');
    await prepareFonts(idle);
    performance.mark('writer:pdf-prepared');
  })().catch(() => {
    prepared = null;
  });
  return prepared;
}
