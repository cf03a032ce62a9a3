import type { ComponentChildren } from 'preact';
import { createPortal } from 'preact/compat';
import { useTexts } from '../i18n/use-texts';
import { library } from '../library/library';
import type { Document } from '../library/document';
import { useStore } from '../store/use-store';
import { taskTitle } from '../model/tasks';
import { writtenContent } from './export-html';
import { printingStore } from './print-draft';
import './print.css';

interface SheetProps {
  doc: Document;
  /** The task's figure (a chart, a plan), printed between the question and the text when the draft has one. */
  figure?: ComponentChildren;
}

/** The draft as it goes on paper: its title, the task, the question, the figure, then the text. */
export function PrintSheet({ doc, figure }: SheetProps) {
  const t = useTexts();
  const { m } = t;
  return (
    // The draft is English; the words around it are in the interface's language.
    <article class="print-sheet" lang="en">
      <header>
        <h1>{doc.title}</h1>
        <p class="print-meta" lang={t.lang}>
          {taskTitle(m, doc)} · {t.plural(m.common.words, doc.words)} · {t.date(doc.updatedAt)}
        </p>
      </header>
      {doc.prompt.trim() !== '' && (
        <section class="print-question">
          <strong lang={t.lang}>{m.pdf.question}</strong>
          <p>{doc.prompt}</p>
        </section>
      )}
      {figure !== undefined && <figure class="print-figure">{figure}</figure>}
      {/* The editor's own content model, cleaned when it was read: the same markup the editor shows. */}
      <div class="print-text" dangerouslySetInnerHTML={{ __html: writtenContent(doc) }} />
    </article>
  );
}

/** Outside the app's root, so that printing shows this alone; on screen it is never seen. */
export function PrintView() {
  const docId = useStore(printingStore);
  useStore(library.libraryStore);
  const doc = docId === null ? undefined : library.getDocument(docId);
  if (!doc) return null;
  return createPortal(
    <div class="print-view" data-doc={doc.id}>
      <PrintSheet doc={doc} />
    </div>,
    document.body,
  );
}
