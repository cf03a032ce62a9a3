import { resultScoreText } from '../../model/score-text';
import { useTexts } from '../../i18n/use-texts';
import type { Document } from '../../library/document';
import { Icon } from '../../kit/icon';
import { navigate } from '../../kit/navigation';
import { taskLabel } from '../../model/tasks';
import { ExamTile } from '../exam-tile';
import { latestResult } from '../results';

export function RecentDrafts({ documents }: { documents: readonly Document[] }) {
  const t = useTexts();
  const { m } = t;
  return (
    <section class="home-section">
      <div class="section-head">
        <h2 class="section-title">{m.home.recentTitle}</h2>
        <button type="button" class="link-button" onClick={() => navigate({ screen: 'drafts' })}>
          {m.home.recentAll}
          <Icon name="arrow" size={14} />
        </button>
      </div>
      <div class="card list-card">
        {documents.map((doc) => {
          const result = latestResult(doc);
          return (
            <button
              type="button"
              key={doc.id}
              class="list-row"
              onClick={() => navigate({ screen: 'editor', docId: doc.id })}
            >
              <ExamTile exam={doc.exam} />
              <span class="list-row-text">
                <span class="list-row-title">{doc.title}</span>
                <span class="list-row-meta">
                  {taskLabel(m, doc)} · {t.plural(m.common.words, doc.words)} · {t.relative(doc.updatedAt)}
                </span>
              </span>
              {result ? <span class="badge">{resultScoreText(result)}</span> : <Icon name="arrow" size={16} />}
            </button>
          );
        })}
      </div>
    </section>
  );
}
