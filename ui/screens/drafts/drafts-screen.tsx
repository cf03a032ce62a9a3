import { useRef, useState } from 'preact/hooks';
import { bridge } from '../../bridge';
import { isDesktop } from '../../bridge/host';
import { useTexts } from '../../i18n/use-texts';
import { library } from '../../library/library';
import { bootStore } from '../../kit/boot-store';
import { openManuscript } from '../../library/file-actions';
import { Icon } from '../../kit/icon';
import { openOverlay } from '../../kit/overlays';
import { PageHead } from '../../kit/page-head';
import { showToast } from '../../kit/toasts';
import { useStore } from '../../store/use-store';
import { EXAM_IDS } from '../../model/tasks';
import type { Document } from '../../library/document';
import { DraftRow } from './draft-row';
import { useRowsNearView } from './rows-near-view';
import { filterDrafts, sortDrafts, type DraftSort, type ExamFilter } from './draft-list';
import { SortMenu } from './sort-menu';
import './drafts.css';

const newSession = () => openOverlay({ setup: {} });
// Where the rows not drawn yet would be, so the scroll bar shows the whole list.
const ROW_HEIGHT_PX = 62;
// Rows past these neither rise in nor lay out until they scroll near (drafts.css).
const FIRST_SCREEN_ROWS = 24;

interface DraftListProps {
  documents: readonly Document[];
  restart: string;
  /** Rows rise in when the screen opens, not again with each search, filter or order. */
  settled: boolean;
}

function DraftList({ documents, restart, settled }: DraftListProps) {
  const list = useRef<HTMLUListElement>(null);
  const [shown, rest] = useRowsNearView(documents.length, ROW_HEIGHT_PX, restart, () =>
    list.current?.getBoundingClientRect().top,
  );
  const pending = documents.length - shown;
  return (
    <ul ref={list} class={settled ? 'card draft-list draft-list-settled' : 'card draft-list'}>
      {documents.slice(0, shown).map((doc, i) => (
        <DraftRow key={doc.id} doc={doc} below={i >= FIRST_SCREEN_ROWS} place={i + 1} of={documents.length} />
      ))}
      {pending > 0 && (
        <li ref={rest} class="draft-rows-pending" aria-hidden="true" style={{ height: `${pending * ROW_HEIGHT_PX}px` }} />
      )}
    </ul>
  );
}

export function DraftsScreen() {
  const t = useTexts();
  const { m } = t;
  const documents = useStore(library.libraryStore).documents;
  const boot = useStore(bootStore);
  const [query, setQuery] = useState('');
  const [exam, setExam] = useState<ExamFilter>('all');
  const [sort, setSort] = useState<DraftSort>('recent');
  const listed = sortDrafts(filterDrafts(documents, query, exam), sort, t.lang);
  const restart = `${exam}\n${sort}\n${query}`;
  const opened = useRef(restart);
  const settled = useRef(false);
  if (restart !== opened.current) settled.current = true;

  const showFolder = () => {
    if (!isDesktop) {
      showToast(m.toasts.noFolder);
      return;
    }
    bridge.openDataDir().catch((error: unknown) => console.error('The data folder could not be opened', error));
  };

  return (
    <div class="page drafts-page">
      <PageHead
        title={m.drafts.title}
        subtitle={m.drafts.subtitle}
        actions={
          <>
            <button type="button" class="button" onClick={() => void openManuscript()}>
              <Icon name="folder" size={16} />
              {m.drafts.openFile}
            </button>
            <button type="button" class="button button-primary" onClick={newSession}>
              <Icon name="plus" size={16} />
              {m.drafts.newSession}
            </button>
          </>
        }
      />
      {documents.length > 0 && (
        <div class="drafts-tools">
          <label class="search">
            <Icon name="search" size={16} />
            <input
              type="search"
              aria-label={m.common.search}
              placeholder={m.drafts.search}
              value={query}
              onInput={(event) => setQuery(event.currentTarget.value)}
            />
          </label>
          <div class="chips filter-chips">
            {(['all', ...EXAM_IDS] as const).map((id) => (
              <button type="button" key={id} class="chip" aria-pressed={exam === id} onClick={() => setExam(id)}>
                {id === 'all' ? m.common.all : m.exams[id].short}
              </button>
            ))}
          </div>
          <SortMenu value={sort} onChange={setSort} />
        </div>
      )}
      {documents.length === 0 ? (
        <div class="empty-state">
          <Icon name="drafts" size={28} />
          <h2>{m.drafts.emptyTitle}</h2>
          <p>{m.drafts.emptyBody}</p>
          <button type="button" class="button button-primary" onClick={newSession}>
            <Icon name="plus" size={16} />
            {m.drafts.newSession}
          </button>
        </div>
      ) : listed.length === 0 ? (
        <div class="empty-state">
          <Icon name="search" size={28} />
          <h2>{m.drafts.noMatchTitle}</h2>
          <p>{m.drafts.noMatchBody}</p>
          <button
            type="button"
            class="button"
            onClick={() => {
              setQuery('');
              setExam('all');
            }}
          >
            {m.drafts.clearFilter}
          </button>
        </div>
      ) : (
        <DraftList documents={listed} restart={restart} settled={settled.current} />
      )}
      <p class="storage-line">
        <Icon name="save" size={16} />
        <span>{t.plural(m.drafts.storage, documents.length)}</span>
        <code class="path" title={boot?.library_path ?? ''}>
          {boot?.library_path ?? ''}
        </code>
        <button type="button" class="link-button" onClick={showFolder}>
          {m.drafts.storageOpen}
        </button>
      </p>
    </div>
  );
}
