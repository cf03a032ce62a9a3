import { createStore, type Store } from '../store/store';
import type { Document } from '../library/document';
import { taskSpec } from '../model/tasks';
import { countWords } from '../model/words';
import { runAssessmentJob, type JobDeps, type JobHooks } from './job-loop';
import { normaliseResult, type Assessment } from '../model/result';
import { newClientRef, readPending, type AssessmentMode, type JobPhase, type CentreError, type FeedbackLanguage, type PendingRequest } from '../centre/protocol';

/** What the interface shows of one document's job; kept in memory only. */
export interface AssessmentJob {
  docId: string;
  mode: AssessmentMode;
  phase: JobPhase;
  startedAt: number;
  position: number | null;
  error?: CentreError;
  assessmentId?: string;
  /** While `waiting`: when the current run of failed tries began, and when the next try goes out. */
  waitingSince?: number;
  retryAt?: number;
  /** Nobody is watching the progress: the job came from an earlier run, or its dialog was closed. */
  background: boolean;
}

export const EXPECTED_MS: Record<AssessmentMode, number> = { full: 22_000, quick: 9000 };

export function isJobActive(job: AssessmentJob | undefined): boolean {
  return job !== undefined && job.phase !== 'done' && job.phase !== 'failed';
}

export interface AssessmentReady {
  docId: string;
  assessmentId: string;
  at: number;
}

export interface StartRequest {
  docId: string;
  text: string;
  mode: AssessmentMode;
  exam: string;
  task: string;
  feedbackLanguage: FeedbackLanguage;
  minutesUsed?: number;
}

export interface RunnerDeps extends Omit<JobDeps, 'readPending' | 'setPendingId'> {
  getDocument(id: string): Document | undefined;
  updateDocument(id: string, patch: Partial<Document>, options: { touch: false }): void;
  documents(): readonly Document[];
  newClientRef?: () => string;
  /** Whether the library can still be saved with these as the document's assessments; yes when not given. */
  canStore?: (docId: string, assessments: Assessment[]) => boolean;
  /** Told how many loops run whenever one starts or ends. */
  loopsChanged?: (running: number) => void;
}

type JobPatch = Partial<Omit<AssessmentJob, 'docId'>>;

/** The jobs of every document: one record and at most one loop per document. */
export function createJobRunner(deps: RunnerDeps) {
  const jobsStore: Store<ReadonlyMap<string, AssessmentJob>> = createStore<ReadonlyMap<string, AssessmentJob>>(new Map());
  // One loop per document; its controller stops it when the student gives up.
  const running = new Map<string, AbortController>();
  const readyListeners = new Set<(ready: AssessmentReady) => void>();
  const makeRef = deps.newClientRef ?? newClientRef;

  /** Updates a record, making it first when missing; null removes it. */
  function setJob(docId: string, patch: JobPatch | null): void {
    jobsStore.set((jobs) => {
      const next = new Map(jobs);
      if (patch === null) {
        if (!next.delete(docId)) return jobs;
        return next;
      }
      const old = jobs.get(docId) ?? {
        docId,
        mode: 'full',
        phase: 'submitting',
        startedAt: deps.now(),
        position: null,
        background: false,
      };
      const job: AssessmentJob = { ...old, ...patch, docId };
      for (const key of Object.keys(patch) as (keyof JobPatch)[]) if (patch[key] === undefined) delete job[key];
      next.set(docId, job);
      return next;
    });
  }

  function fail(docId: string, error: CentreError): void {
    deps.updateDocument(docId, { pending: null }, { touch: false });
    setJob(docId, { phase: 'failed', error });
  }

  function complete(docId: string, answer: { id: string; result?: unknown }): void {
    const doc = deps.getDocument(docId);
    const pending = readPending(doc?.pending);
    const result = normaliseResult(answer.result);
    if (!doc || !pending) {
      setJob(docId, null);
      return;
    }
    if (!result) {
      fail(docId, { code: 'server_error', message: '', status: 200 });
      return;
    }
    result.exam ??= pending.exam;
    result.task ??= pending.task;
    const assessment: Assessment = {
      id: answer.id || pending.id || '',
      clientRef: pending.clientRef,
      createdAt: result.created_at,
      mode: pending.mode,
      exam: pending.exam,
      task: pending.task,
      feedbackLanguage: pending.feedbackLanguage,
      text: pending.text,
      wordCount: pending.wordCount,
      result,
    };
    const assessments = [assessment, ...doc.assessments.filter((a) => a.id !== assessment.id)];
    // A result the library cannot hold would make every later save fail: the job fails instead.
    if (deps.canStore && !deps.canStore(docId, assessments)) {
      fail(docId, { code: 'library_full', message: '', status: 200 });
      return;
    }
    deps.updateDocument(docId, { assessments, pending: null }, { touch: false });
    setJob(docId, { phase: 'done', assessmentId: assessment.id, error: undefined });
    const ready = { docId, assessmentId: assessment.id, at: deps.now() };
    for (const listener of [...readyListeners]) listener(ready);
  }

  function hooksFor(docId: string): JobHooks {
    return {
      phase(phase, position, error, retryAt) {
        if (phase === 'waiting') {
          const job = jobsStore.get().get(docId);
          const waitingSince = job?.phase === 'waiting' && job.waitingSince !== undefined ? job.waitingSince : deps.now();
          setJob(docId, { phase, error, waitingSince, retryAt });
        } else setJob(docId, { phase, position, error: undefined, waitingSince: undefined, retryAt: undefined });
      },
      completion: (answer) => complete(docId, answer),
      failure: (error) => fail(docId, error),
      gone: () => setJob(docId, null),
    };
  }

  const loopDeps: JobDeps = {
    ...deps,
    readPending: (docId) => deps.getDocument(docId)?.pending,
    setPendingId: (docId, id) => {
      const doc = deps.getDocument(docId);
      if (doc?.pending) deps.updateDocument(docId, { pending: { ...doc.pending, id } }, { touch: false });
    },
  };

  /** Starts the document's loop unless one is already running; the id leaves the guard however the loop ends. */
  function launch(docId: string): Promise<void> {
    if (running.has(docId)) return Promise.resolve();
    const control = new AbortController();
    running.set(docId, control);
    deps.loopsChanged?.(running.size);
    return runAssessmentJob(docId, hooksFor(docId), loopDeps, control.signal)
      .catch((error: unknown) => {
        if (!control.signal.aborted) fail(docId, { code: 'unknown', message: String(error), status: 0 });
      })
      .finally(() => {
        if (running.get(docId) === control) running.delete(docId);
        deps.loopsChanged?.(running.size);
      });
  }

  /**
   * The student gives up while the centre cannot be reached: the loop stops at once, the request is
   * forgotten and the job ends as failed with its own message. The draft is not touched.
   */
  function stopAssessment(docId: string): void {
    const job = jobsStore.get().get(docId);
    if (job?.phase !== 'waiting') return;
    running.get(docId)?.abort();
    running.delete(docId);
    deps.loopsChanged?.(running.size);
    fail(docId, { code: 'stopped', message: '', status: 0 });
  }

  function startAssessment(request: StartRequest): Promise<void> {
    const doc = deps.getDocument(request.docId);
    if (!doc) return Promise.resolve();
    const timeLimit = doc.timerMinutes || taskSpec(request.exam, request.task).minutes;
    const pending: PendingRequest = {
      clientRef: makeRef(),
      mode: request.mode,
      exam: request.exam,
      task: request.task,
      feedbackLanguage: request.feedbackLanguage,
      prompt: doc.prompt,
      text: request.text,
      wordCount: countWords(request.text),
      startedAt: deps.now(),
    };
    if (request.minutesUsed) pending.minutesUsed = request.minutesUsed;
    if (timeLimit) pending.timeLimit = timeLimit;
    deps.updateDocument(request.docId, { pending: { ...pending } }, { touch: false });
    setJob(request.docId, {
      mode: request.mode,
      phase: 'submitting',
      startedAt: pending.startedAt,
      position: null,
      error: undefined,
      assessmentId: undefined,
      waitingSince: undefined,
      retryAt: undefined,
      background: false,
    });
    return launch(request.docId);
  }

  /** Picks up every job an earlier run left unfinished: polling a stored id, or submitting again with the same reference. */
  function resumeAssessments(): Promise<void>[] {
    const started: Promise<void>[] = [];
    for (const doc of deps.documents()) {
      const pending = readPending(doc.pending);
      if (!doc.pending || running.has(doc.id)) continue;
      setJob(doc.id, {
        mode: pending?.mode ?? 'full',
        phase: pending?.id ? 'queued' : 'submitting',
        startedAt: pending?.startedAt ?? deps.now(),
        position: null,
        background: true,
      });
      started.push(launch(doc.id));
    }
    return started;
  }

  function dismissAssessment(docId: string): void {
    const job = jobsStore.get().get(docId);
    if (job && !isJobActive(job)) setJob(docId, null);
  }

  function sendToBackground(docId: string): void {
    if (jobsStore.get().has(docId)) setJob(docId, { background: true });
  }

  function onAssessmentReady(listener: (ready: AssessmentReady) => void): () => void {
    readyListeners.add(listener);
    return () => {
      readyListeners.delete(listener);
    };
  }

  return {
    jobsStore,
    startAssessment,
    stopAssessment,
    resumeAssessments,
    dismissAssessment,
    sendToBackground,
    onAssessmentReady,
    setJob,
  };
}

export type JobRunner = ReturnType<typeof createJobRunner>;
