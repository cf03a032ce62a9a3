import type { Messages } from '../i18n/messages';
import { taskTitle } from '../model/tasks';
import { htmlToText } from '../model/text';
import type { Document } from '../library/document';

/** The plain-text export: title, task, question, the text and the notes. */
export function textExport(doc: Document, m: Messages): string {
  const lines = [doc.title, taskTitle(m, doc), ''];
  if (doc.prompt.trim()) lines.push(`${m.pdf.question}: ${doc.prompt}`, '');
  lines.push(htmlToText(doc.content));
  const notes = doc.notes.trim();
  if (notes) lines.push('', `${m.pdf.notes}:`, notes);
  return `${lines.join('\n').trim()}\n`;
}
