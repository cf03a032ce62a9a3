import { useEffect, useRef, useState } from 'preact/hooks';
import { useTexts } from '../../i18n/use-texts';
import { library } from '../../library/library';
import type { Document } from '../../library/document';

export const NOTES_DELAY_MS = 350;

export function NotesTab({ doc }: { doc: Document }) {
  const { m } = useTexts();
  const [copy, setCopy] = useState(doc.notes);
  const timer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  const latest = useRef({ copy, id: doc.id });
  latest.current.copy = copy;
  // The notes the copy was last taken from or written as: only a change from elsewhere replaces what is typed here.
  const known = useRef(doc.notes);

  useEffect(() => {
    if (doc.notes === known.current) return;
    known.current = doc.notes;
    setCopy(doc.notes);
  }, [doc.notes]);

  const write = () => {
    clearTimeout(timer.current);
    timer.current = undefined;
    const { copy: text, id } = latest.current;
    if (text === known.current) return;
    known.current = text;
    library.updateDocument(id, { notes: text });
  };

  // Leaving the tab or the draft writes what is still waiting.
  useEffect(() => () => {
    if (timer.current !== undefined) write();
  }, []);

  return (
    <div class="notes">
      <textarea
        class="notes-area"
        value={copy}
        placeholder={m.editor.notesPlaceholder}
        aria-label={m.editor.tabNotes}
        onInput={(event) => {
          setCopy(event.currentTarget.value);
          latest.current.copy = event.currentTarget.value;
          clearTimeout(timer.current);
          timer.current = setTimeout(write, NOTES_DELAY_MS);
        }}
        onBlur={write}
      />
      <p class="notes-hint">{m.editor.notesHint}</p>
    </div>
  );
}
