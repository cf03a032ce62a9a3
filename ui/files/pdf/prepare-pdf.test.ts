// @vitest-environment happy-dom
import { afterEach, beforeEach, expect, it, vi } from 'vitest';
import { assessedDraft } from './fixtures';

const built: string[] = [];
let finishBuild: () => void = () => undefined;

vi.mock('./build-pdf', () => ({
  prepareFonts: async (pause: () => Promise<void>) => {
    await pause();
  },
  buildPdf: (doc: { id: string }) => {
    built.push(doc.id);
    return new Promise<Uint8Array>((done) => {
      finishBuild = () => done(new Uint8Array());
    });
  },
}));
vi.mock('./current-context', () => ({ currentPdfContext: () => ({}) }));

beforeEach(() => {
  vi.resetModules();
  built.length = 0;
  vi.stubGlobal('requestIdleCallback', (work: () => void) => setTimeout(work, 0));
});
afterEach(() => vi.unstubAllGlobals());

const doc = assessedDraft(50, 2);
const rehearse = { doc, assessmentId: doc.assessments[0]!.id };

it('builds the report once unseen after the builder is ready, and an export waits for that build to end', async () => {
  const { preparePdf, beforePdfExport } = await import('./prepare-pdf');
  const ready = preparePdf(0, rehearse);
  await vi.waitFor(() => expect(built).toEqual([doc.id]));
  let exportStarted = false;
  const exporting = beforePdfExport().then(() => {
    exportStarted = true;
  });
  await new Promise((done) => setTimeout(done, 20));
  expect(exportStarted).toBe(false);
  finishBuild();
  await exporting;
  await ready;
  expect(performance.getEntriesByName('writer:pdf-prepared').length).toBeGreaterThan(0);
});

it('leaves the rehearsal out when an export was asked for first', async () => {
  const { preparePdf, beforePdfExport } = await import('./prepare-pdf');
  await beforePdfExport();
  await preparePdf(0, rehearse);
  expect(built).toEqual([]);
});

it('stops once the screen is left, and the next time it opens goes on to the end', async () => {
  const { preparePdf } = await import('./prepare-pdf');
  const first = new AbortController();
  const left = preparePdf(0, rehearse, first.signal);
  first.abort();
  await left;
  expect(built).toEqual([]);

  const again = preparePdf(0, rehearse, new AbortController().signal);
  await vi.waitFor(() => expect(built).toEqual([doc.id]));
  finishBuild();
  await again;
});
