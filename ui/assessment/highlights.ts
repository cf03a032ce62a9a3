import { createStore } from '../store/store';
import { textWithSegments } from '../model/text';
import { findQuote, quoteHint, rangeFromOffsets } from '../model/find-quote';
import type { Assessment, IssueType } from '../model/result';

// The editor owns its marks and paints them; the feedback only says what it wants shown.

export const highlightName = (type: IssueType): string => `lm-${type}`;

/** The ranges of the live text that each issue type should paint; applied and vanished passages are left out. */
export function issueRanges(root: Node, assessment: Assessment): Map<IssueType, Range[]> {
  const byType = new Map<IssueType, Range[]>();
  const { text, segments } = textWithSegments(root);
  const applied = new Set(assessment.applied ?? []);
  assessment.result.issues.forEach((issue, index) => {
    if (applied.has(index)) return;
    const at = findQuote(text, issue.quote, quoteHint(assessment.text, issue.quote));
    if (at < 0) return;
    const range = rangeFromOffsets(segments, at, at + issue.quote.length);
    if (!range) return;
    const list = byType.get(issue.type) ?? [];
    list.push(range);
    byType.set(issue.type, list);
  });
  return byType;
}

/** The draft whose corrections the feedback on view wants marked in the text; null when none does. */
export const correctionsWanted = createStore<string | null>(null);

/** Wants a draft's corrections marked while `enabled`; answers the action that stops wanting them. */
export function wantCorrections(docId: string, enabled: boolean): () => void {
  if (!enabled) return () => undefined;
  correctionsWanted.set(docId);
  return () => {
    if (correctionsWanted.get() === docId) correctionsWanted.set(null);
  };
}

/** The passage last asked to be shown in the text; a new object at every ask, so the same passage can be asked again. */
export const passageAsked = createStore<{ range: Range } | null>(null);

/** Asks the editor to bring a passage into view and light it up for a moment. */
export function showInText(range: Range): void {
  passageAsked.set({ range });
}
