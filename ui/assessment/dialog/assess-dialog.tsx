import { useEffect, useState } from 'preact/hooks';
import { library } from '../../library/library';
import { openOverlay } from '../../kit/overlays';
import { useStore } from '../../store/use-store';
import { dismissAssessment, jobsStore, openReport, sendToBackground, stopAssessment } from '../jobs';
import { isJobActive } from '../job-runner';
import { AssessForm } from './assess-form';
import type { RunningTime } from './form-rules';
import { AssessProgress } from './assess-progress';
import './assess.css';

// A result that arrives for a job started long before the dialog was opened is announced, not jumped to.
const WATCH_WINDOW_MS = 60 * 60 * 1000;

/** The assess dialog of one draft: the form, the form with the last failure, or the progress of its job. */
export function AssessDialog({ docId, atTimeUp = false, runningTime }: { docId: string; atTimeUp?: boolean; runningTime: () => RunningTime }) {
  const doc = useStore(library.libraryStore).documents.find((d) => d.id === docId);
  const job = useStore(jobsStore).get(docId);
  const [openedAt] = useState(() => Date.now());
  const close = () => openOverlay({ assess: null });

  useEffect(() => {
    if (!doc) close();
  }, [doc === undefined]);

  useEffect(() => {
    if (job?.phase !== 'done' || !job.assessmentId || job.background) return;
    if (job.startedAt < openedAt - WATCH_WINDOW_MS) return;
    dismissAssessment(docId);
    close();
    openReport(docId, job.assessmentId);
  }, [job?.phase, job?.assessmentId]);

  if (!doc) return null;
  if (job && isJobActive(job)) {
    return (
      <AssessProgress
        job={job}
        onKeepWriting={() => {
          sendToBackground(docId);
          close();
        }}
        onStop={() => stopAssessment(docId)}
      />
    );
  }
  return <AssessForm doc={doc} failure={job?.phase === 'failed' ? job.error : undefined} atTimeUp={atTimeUp} runningTime={runningTime} onClose={close} />;
}

export default AssessDialog;
