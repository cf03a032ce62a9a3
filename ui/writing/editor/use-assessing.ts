import { isJobActive } from '../../assessment/job-runner';
import { jobsStore } from '../../assessment/jobs';
import { useStore } from '../../store/use-store';

/** Whether an assessment job of this document is under way (any phase but done or failed). */
export function useAssessing(docId: string): boolean {
  return isJobActive(useStore(jobsStore).get(docId));
}
