import { resultScoreText } from '../../model/score-text';
import { useTexts } from '../../i18n/use-texts';
import type { Document } from '../../library/document';
import { Icon } from '../../kit/icon';
import { navigate } from '../../kit/navigation';
import { openOverlay } from '../../kit/overlays';
import { excerpt } from '../../model/excerpt';
import { taskLabel } from '../../model/tasks';
import { ExamTile } from '../exam-tile';
import { latestResult } from '../results';

const RADIUS = 55;
const CIRCUMFERENCE = 2 * Math.PI * RADIUS;

/** How full the ring is: against the target, or full of itself without one. */
export function ringFill(words: number, target: number): number {
  const of = target > 0 ? target : Math.max(words, 1);
  return Math.min(1, words / of);
}

export function ContinueCard({ doc }: { doc: Document }) {
  const t = useTexts();
  const { m } = t;
  const result = latestResult(doc);
  const text = excerpt(doc.content, 320) || doc.prompt;
  const fill = ringFill(doc.words, doc.target);
  const open = () => navigate({ screen: 'editor', docId: doc.id });
  return (
    <section class="card home-card continue-card">
      <div class="continue-main">
        <div class="page-eyebrow">{m.home.continueEyebrow}</div>
        <h2 class="continue-title">{doc.title}</h2>
        <div class="chips">
          <span class="chip chip-static">
            <ExamTile exam={doc.exam} size={13} />
            {taskLabel(m, doc)}
          </span>
          <span class="chip chip-static">{t.fmt(m.home.edited, { when: t.relative(doc.updatedAt) })}</span>
        </div>
        {text && <p class="continue-excerpt">{text}</p>}
        <div class="continue-actions">
          <button type="button" class="button button-primary" onClick={open}>
            {m.home.continueAction}
            <Icon name="arrow" size={16} />
          </button>
          {doc.words > 0 && (
            <button
              type="button"
              class="button"
              onClick={() => {
                open();
                openOverlay({ assess: { docId: doc.id } });
              }}
            >
              <Icon name="sparkle" size={16} />
              {m.home.assessAction}
            </button>
          )}
        </div>
      </div>
      <div class="continue-side">
        <div class="ring">
          <svg width="128" height="128" viewBox="0 0 128 128" aria-hidden="true">
            <circle class="ring-track" cx="64" cy="64" r={RADIUS} />
            <circle
              class="ring-fill"
              cx="64"
              cy="64"
              r={RADIUS}
              stroke-dasharray={`${CIRCUMFERENCE * fill} ${CIRCUMFERENCE}`}
              transform="rotate(-90 64 64)"
            />
          </svg>
          <div class="ring-text">
            <strong>{t.number(doc.words)}</strong>
            <span>{doc.target > 0 ? `/ ${t.number(doc.target)}` : t.plural(m.common.wordsShort, doc.words)}</span>
          </div>
        </div>
        {result && (
          <div class="continue-result">
            <span>{m.home.lastBand}</span>
            <span class="badge">{resultScoreText(result)}</span>
          </div>
        )}
      </div>
    </section>
  );
}
