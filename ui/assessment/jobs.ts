import { bridge } from '../bridge';
import { currentMessages } from '../i18n/locale';
import { library } from '../library/library';
import { navigate } from '../kit/navigation';
import { overlayStore } from '../kit/overlays';
import { showToast } from '../kit/toasts';
import { status, submit } from '../centre/centre-client';
import { centreConnection } from '../centre/centre-connection';
import { createJobRunner, type AssessmentReady } from './job-runner';
import type { CentreAccess } from './job-loop';
import type { CentreError } from '../centre/protocol';
import { savableWith } from '../library/limits';


const refused = (code: string, status: number): { error: CentreError } => ({ error: { code, message: '', status } });

/** The connection as the loop needs it, read again at every pass. */
function access(): CentreAccess | { error: CentreError } {
  const centre = centreConnection();
  if (!centre) return refused('access_refused', 401);
  if (!centre.base) return refused(centre.problem ?? 'bad_url', 0);
  return { base: centre.base, token: centre.token };
}

const runner = createJobRunner({
  getDocument: library.getDocument,
  updateDocument: library.updateDocument,
  documents: () => library.libraryStore.get().documents,
  connection: access,
  submit: (centre, request) => submit(bridge.centre, centre.base, centre.token, request),
  status: (centre, id) => status(bridge.centre, centre.base, centre.token, id),
  sleep: (ms, signal) =>
    new Promise((done) => {
      const timer = setTimeout(done, ms);
      signal?.addEventListener('abort', () => {
        clearTimeout(timer);
        done();
      }, { once: true });
    }),
  now: () => Date.now(),
  canStore: (docId, assessments) => savableWith(library.libraryStore.get(), docId, assessments),
  // Shown on the root so that whoever watches the page can tell when every loop has ended.
  loopsChanged: (running) => document.documentElement.toggleAttribute('data-assessing', running > 0),
});

export const { jobsStore, startAssessment, stopAssessment, dismissAssessment, sendToBackground, onAssessmentReady } = runner;

/** Once at start-up, after the library has been read and the interface has rendered. */
export function resumeAssessments(): void {
  runner.resumeAssessments();
}

export function openReport(docId: string, assessmentId: string): void {
  navigate({ screen: 'report', docId, assessmentId });
}

// Whoever watches the progress dialog is taken to the report by the dialog; everyone else hears of it here.
onAssessmentReady(({ docId, assessmentId }: AssessmentReady) => {
  const open = overlayStore.get().assess;
  if (open?.docId === docId && !jobsStore.get().get(docId)?.background) return;
  const m = currentMessages();
  if (!m) return;
  showToast(m.assess.ready, {
    ms: 9000,
    action: {
      label: m.assess.open,
      run: () => {
        dismissAssessment(docId);
        openReport(docId, assessmentId);
      },
    },
  });
});
