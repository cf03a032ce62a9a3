import { useRef } from 'preact/hooks';
import { useTexts } from '../../i18n/use-texts';
import { library } from '../../library/library';
import { savableChanged } from '../../library/limits';
import type { Document } from '../../library/document';
import { showToast } from '../../kit/toasts';
import { Icon } from '../../kit/icon';
import { OwnPicture } from '../../kit/figure/own-picture';
import type { OwnFigure } from '../../model/own-figure';
import { encodePicture } from './own-picture';

/** The picture on the clipboard, if a paste carries one. */
export function pastedPicture(event: ClipboardEvent): File | null {
  for (const item of event.clipboardData?.items ?? []) {
    if (item.kind === 'file' && (item.type === 'image/png' || item.type === 'image/jpeg')) return item.getAsFile();
  }
  return null;
}

/** Re-encodes a picture and keeps it with the draft, telling the student when it was made smaller or refused. */
export async function attachPicture(doc: Pick<Document, 'id' | 'ownFigure'>, file: Blob, m: ReturnType<typeof useTexts>['m']): Promise<void> {
  const result = await encodePicture(file);
  if (!result.ok) {
    showToast(result.reason === 'too_large' ? m.figure.tooLarge : m.figure.unreadable, { tone: 'error' });
    return;
  }
  const ownFigure: OwnFigure = { ...result.picture, description: doc.ownFigure?.description ?? '' };
  if (!savableChanged(library.libraryStore.get(), doc.id, { ownFigure })) {
    showToast(m.figure.libraryFull, { tone: 'error' });
    return;
  }
  library.updateDocument(doc.id, { ownFigure });
  if (result.smaller) showToast(m.figure.madeSmaller);
}

/** A question's own picture: attached from a file or the clipboard, described by the student, removable. */
export function OwnFigureField({ doc }: { doc: Pick<Document, 'id' | 'ownFigure'> }) {
  const { m } = useTexts();
  const input = useRef<HTMLInputElement>(null);
  const figure = doc.ownFigure;
  const pick = (
    <>
      <input
        ref={input}
        type="file"
        accept="image/png,image/jpeg"
        class="spoken-only"
        tabIndex={-1}
        aria-hidden="true"
        onChange={(event) => {
          const file = event.currentTarget.files?.[0];
          event.currentTarget.value = '';
          if (file) void attachPicture(doc, file, m);
        }}
      />
      <button type="button" class="link-button" onClick={() => input.current?.click()} title={m.figure.attachHint}>
        <Icon name="plus" size={13} />
        {m.figure.attach}
      </button>
    </>
  );
  if (!figure) return <div class="own-figure is-empty">{pick}</div>;
  return (
    <figure class="own-figure">
      <OwnPicture figure={figure} fallback={m.figure.picture} />
      <label class="own-figure-describe">
        <span>{m.figure.describe}</span>
        <textarea
          rows={2}
          value={figure.description}
          aria-describedby={`own-figure-hint-${doc.id}`}
          onInput={(event) => library.updateDocument(doc.id, { ownFigure: { ...figure, description: event.currentTarget.value } })}
        />
        <small id={`own-figure-hint-${doc.id}`}>{m.figure.describeHint}</small>
      </label>
      <div class="figure-actions">
        {pick}
        <button type="button" class="link-button" onClick={() => library.updateDocument(doc.id, { ownFigure: undefined })}>
          <Icon name="trash" size={13} />
          {m.figure.remove}
        </button>
      </div>
    </figure>
  );
}
