import { currentMessages } from '../i18n/locale';
import { library } from '../library/library';
import type { Document } from '../library/document';
import { showToast } from '../kit/toasts';
import { locateIssue } from '../model/find-quote';
import type { Assessment, Issue } from '../model/result';

/** Replaces a correction's passage in the live editor through the editing command, so it joins the undo history. */
export function applyIssueInEditor(editorRoot: HTMLElement, issue: Issue, assessedText: string): boolean {
  const range = locateIssue(editorRoot, issue, assessedText);
  if (!range || !issue.suggestion) return false;
  editorRoot.focus({ preventScroll: true });
  const selection = window.getSelection();
  selection?.removeAllRanges();
  selection?.addRange(range);
  let typed = false;
  try {
    typed = document.execCommand('insertText', false, issue.suggestion);
  } catch {
    typed = false;
  }
  if (!typed) {
    range.deleteContents();
    range.insertNode(document.createTextNode(issue.suggestion));
  }
  return true;
}

/** The stored content with the passage replaced; null when the passage is no longer there. */
export function applyToContent(content: string, issue: Issue, assessedText: string): string | null {
  // A template's content lives in an inert document: nothing parsed into it loads or runs.
  const sheet = document.createElement('template');
  sheet.innerHTML = content;
  const range = locateIssue(sheet.content, issue, assessedText);
  if (!range) return null;
  range.deleteContents();
  range.insertNode(sheet.content.ownerDocument.createTextNode(issue.suggestion));
  sheet.content.normalize();
  return sheet.innerHTML;
}

/** The document's assessments with `index` recorded as applied in the one with `assessmentId`. */
export function withApplied(assessments: readonly Assessment[], assessmentId: string, index: number): Assessment[] {
  return assessments.map((a) =>
    a.id !== assessmentId || a.applied?.includes(index) ? a : { ...a, applied: [...(a.applied ?? []), index] },
  );
}

export function isApplied(assessment: Assessment, index: number): boolean {
  return assessment.applied?.includes(index) ?? false;
}

/** From the report, where no editor is open: the correction goes into the stored draft and counts as an edit. */
export function applyIssueToStored(document: Document, assessment: Assessment, index: number): boolean {
  const m = currentMessages();
  const issue = assessment.result.issues[index];
  const content = issue ? applyToContent(document.content, issue, assessment.text) : null;
  if (content === null) {
    if (m) showToast(m.editor.passageGone, { tone: 'error' });
    return false;
  }
  library.updateDocument(document.id, { content, assessments: withApplied(document.assessments, assessment.id, index) });
  if (m) showToast(m.toasts.applied);
  return true;
}

/** After the editor has taken a correction: remember it, say so. */
export function recordAppliedInEditor(docId: string, assessments: readonly Assessment[], assessmentId: string, index: number): void {
  library.updateDocument(docId, { assessments: withApplied(assessments, assessmentId, index) }, { touch: false });
  const m = currentMessages();
  if (m) showToast(m.toasts.applied);
}
