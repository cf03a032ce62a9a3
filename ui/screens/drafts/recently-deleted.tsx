import { useEffect, useRef, useState } from 'preact/hooks';
import { useTexts } from '../../i18n/use-texts';
import { library } from '../../library/library';
import type { DeletedDraft } from '../../library/library-file';
import { Icon } from '../../kit/icon';
import { showToast } from '../../kit/toasts';
import { useStore } from '../../store/use-store';
import { taskLabel } from '../../model/tasks';
import { ExamTile } from '../exam-tile';
import { recentlyDeletedRequest } from './recently-deleted-request';

function DeletedRow({ entry }: { entry: DeletedDraft }) {
  const t = useTexts();
  const { m } = t;
  const doc = entry.document;
  const restore = () => {
    if (library.restoreDeleted(doc.id)) showToast(t.fmt(m.drafts.restored, { title: doc.title }));
  };
  const purge = () => {
    const undo = library.purgeDeleted(doc.id);
    showToast(t.fmt(m.drafts.purged, { title: doc.title }), { action: { label: m.common.undo, run: undo } });
  };
  return (
    <li class="deleted-row">
      <ExamTile exam={doc.exam} />
      <span class="draft-text">
        <span class="draft-title">{doc.title}</span>
        <span class="draft-prompt">
          {taskLabel(m, doc)} · {t.plural(m.common.words, doc.words)} · {t.fmt(m.drafts.deletedWhen, { when: t.relative(entry.deletedAt) })}
        </span>
      </span>
      <span class="deleted-actions">
        <button type="button" class="button" aria-label={`${m.drafts.restore}: ${doc.title}`} onClick={restore}>
          <Icon name="undo" size={16} />
          {m.drafts.restore}
        </button>
        <button
          type="button"
          class="button button-danger"
          aria-label={`${m.drafts.deleteForGood}: ${doc.title}`}
          onClick={purge}
        >
          <Icon name="trash" size={16} />
          {m.drafts.deleteForGood}
        </button>
      </span>
    </li>
  );
}

/**
 * The drafts deleted in the last 30 days, folded under the list. Shown while there are some, or when the student
 * was sent here (then open, with the focus on its heading).
 */
export function RecentlyDeleted() {
  const t = useTexts();
  const { m } = t;
  useStore(library.libraryStore);
  const deleted = library.deletedDocuments();
  const requested = useStore(recentlyDeletedRequest);
  const [open, setOpen] = useState(requested);
  const toggle = useRef<HTMLButtonElement>(null);

  useEffect(() => {
    if (!requested) return;
    setOpen(true);
    recentlyDeletedRequest.set(false);
    toggle.current?.focus({ preventScroll: true });
    toggle.current?.scrollIntoView({ block: 'start' });
  }, [requested]);

  if (deleted.length === 0 && !open) return null;
  const empty = () => {
    const undo = library.purgeDeleted();
    showToast(m.drafts.emptied, { action: { label: m.common.undo, run: undo } });
  };
  return (
    <section class="recently-deleted" aria-labelledby="recently-deleted-title">
      <h2 class="recently-deleted-head">
        <button
          ref={toggle}
          id="recently-deleted-title"
          type="button"
          class="recently-deleted-toggle"
          aria-expanded={open}
          aria-controls="recently-deleted-body"
          onClick={() => setOpen(!open)}
        >
          <Icon name={open ? 'chevron-down' : 'chevron-right'} size={16} />
          <Icon name="trash" size={16} />
          <span>{m.drafts.deletedTitle}</span>
          {/* A space between them, so the button's name reads "Recently deleted 2". */}
          {deleted.length > 0 && ' '}
          {deleted.length > 0 && <span class="nav-badge">{t.number(deleted.length)}</span>}
        </button>
      </h2>
      {open && (
        <div id="recently-deleted-body" class="recently-deleted-body">
          <p class="recently-deleted-hint">{deleted.length > 0 ? m.drafts.deletedHint : m.drafts.deletedNone}</p>
          {deleted.length > 0 && (
            <>
              <ul class="card deleted-list">
                {deleted.map((entry) => (
                  <DeletedRow key={entry.document.id} entry={entry} />
                ))}
              </ul>
              <button type="button" class="button button-danger recently-deleted-empty" onClick={empty}>
                <Icon name="trash" size={16} />
                {m.drafts.emptyDeleted}
              </button>
            </>
          )}
        </div>
      )}
    </section>
  );
}
