/** Whether an assessment job of this document is under way; none can be until the assessment flow is in place. */
export function useAssessing(_docId: string): boolean {
  return false;
}
