import { useStore } from '../store/use-store';
import { isJobActive, type AssessmentJob } from './job-runner';
import { jobsStore } from './jobs';

/** The document's job record while there is one. */
export function useJob(docId: string): AssessmentJob | undefined {
  return useStore(jobsStore).get(docId);
}

/** True while the document's job is under way: the editor's Assess button then spins and reads "Assessing…". */
export function useAssessing(docId: string): boolean {
  return isJobActive(useJob(docId));
}
