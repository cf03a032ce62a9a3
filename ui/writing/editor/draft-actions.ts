import { fmt } from '../../i18n/formatters';
import { currentMessages } from '../../i18n/locale';
import { library } from '../../library/library';
import { saveAsManuscript } from '../../library/file-actions';
import { flushEditor } from '../../kit/editor-flush';
import { navigate } from '../../kit/navigation';
import { openOverlay } from '../../kit/overlays';
import { showToast } from '../../kit/toasts';

// Every action that saves, assesses, exports, duplicates or leaves first has the editor write its pending text.

export function assessDraft(docId: string): void {
  flushEditor();
  openOverlay({ assess: { docId } });
}

/** Ctrl S: a notice either way; the text stays in the editor and the library when the write fails. */
export function saveDraft(): void {
  flushEditor();
  const m = currentMessages();
  library.saveNow().then(
    () => m && showToast(m.toasts.saved),
    () => m && showToast(m.toasts.saveFailed, { tone: 'error' }),
  );
}

/** A failed save stops before the dialog: the indicator already says "Not saved". */
export async function saveDraftAs(docId: string): Promise<void> {
  flushEditor();
  try {
    await library.saveNow();
  } catch {
    return;
  }
  await saveAsManuscript(docId);
}

export function exportDraft(docId: string): void {
  flushEditor();
  openOverlay({ exportDoc: { docId } });
}

export function duplicateDraft(docId: string): void {
  flushEditor();
  const m = currentMessages();
  if (!m) return;
  const copy = library.duplicateDocument(docId, `(${m.common.duplicate.toLowerCase()})`);
  if (!copy) return;
  showToast(m.toasts.duplicated);
  navigate({ screen: 'editor', docId: copy.id });
}

export function deleteDraft(docId: string): void {
  flushEditor();
  const m = currentMessages();
  const doc = library.getDocument(docId);
  if (!m || !doc) return;
  navigate({ screen: 'drafts' });
  const undo = library.deleteDocument(docId);
  showToast(fmt(m.drafts.deleted, { title: doc.title }), { action: { label: m.common.undo, run: undo } });
}

export function openLatestReport(docId: string): void {
  const latest = library.getDocument(docId)?.assessments[0];
  if (!latest) return;
  flushEditor();
  navigate({ screen: 'report', docId, assessmentId: latest.id });
}

export function goHome(): void {
  flushEditor();
  navigate({ screen: 'home' });
}

/** Exam conditions end for this draft: the help comes back, and the notice can undo it. */
export function leaveExamConditions(docId: string): void {
  const m = currentMessages();
  library.updateDocument(docId, { examConditions: undefined });
  if (m) showToast(m.editor.exam.left, { action: { label: m.common.undo, run: () => library.updateDocument(docId, { examConditions: true }) } });
}
