import { useTexts } from '../../i18n/use-texts';
import type { Document } from '../../library/document';
import { Icon } from '../../kit/icon';
import { openReport } from '../jobs';
import { resultScoreText } from '../../model/score-text';
import { CHART, historyChart, withoutYear } from './chart-geometry';

function HistoryChart({ doc, shownId }: { doc: Document; shownId: string }) {
  const { date } = useTexts();
  const chart = historyChart(doc.assessments);
  const gradient = `history-fill-${doc.id.replace(/[^\w-]/g, '_')}`;
  return (
    <svg class="history-chart" viewBox={`0 0 ${CHART.width} ${CHART.height}`} role="img" aria-hidden="true">
      <defs>
        <linearGradient id={gradient} x1="0" y1="0" x2="0" y2="1">
          <stop offset="0" stop-color="#e2703a" stop-opacity="0.2" />
          <stop offset="1" stop-color="#e2703a" stop-opacity="0" />
        </linearGradient>
      </defs>
      {chart.grid.map((g) => (
        <g key={g.value}>
          <line class="chart-grid" x1={CHART.gridFrom} x2={CHART.gridTo} y1={g.y} y2={g.y} />
          <text class="chart-axis" x={CHART.labelX} y={g.y} text-anchor="end" dominant-baseline="central">
            {g.value}
          </text>
        </g>
      ))}
      <path d={chart.area} fill={`url(#${gradient})`} />
      <path class="chart-line" d={chart.line} />
      {chart.points.map((p) => {
        const shown = p.id === shownId;
        return (
          <g key={p.id} class={`chart-point${shown ? ' is-shown' : ''}`} onClick={() => openReport(doc.id, p.id)}>
            <circle cx={p.x} cy={p.y} r={shown ? 7 : 5} />
            <text class="chart-label" x={p.x} y={p.y - 14} text-anchor="middle">
              {p.label}
            </text>
            <text class="chart-date" x={p.x} y={CHART.dateY} text-anchor="middle">
              {Number.isFinite(p.time) ? withoutYear(date(p.time)) : ''}
            </text>
          </g>
        );
      })}
    </svg>
  );
}

export function HistorySection({ doc, shownId }: { doc: Document; shownId: string }) {
  const t = useTexts();
  const { m } = t;
  return (
    <section class="report-section" id="history">
      <h2 class="report-heading">{m.report.historyTitle}</h2>
      <div class="history-card report-card">
        {doc.assessments.length > 1 ? <HistoryChart doc={doc} shownId={shownId} /> : <p class="history-empty">{m.report.historyEmpty}</p>}
      </div>
      <ul class="history-rows">
        {doc.assessments.map((a) => {
          const shown = a.id === shownId;
          const time = Date.parse(a.createdAt);
          const body = (
            <>
              <span class="history-score">{resultScoreText(a.result)}</span>
              <span class="history-mode">{a.mode === 'quick' ? m.assess.quick : m.assess.full}</span>
              <span class="history-when">
                {Number.isFinite(time) ? `${t.date(time, true)} · ` : ''}
                {t.plural(m.common.words, a.wordCount)}
              </span>
              {shown ? <span class="chip chip-static history-this">{m.report.thisReport}</span> : <Icon name="chevron-right" size={16} />}
            </>
          );
          return (
            <li key={a.id}>
              {shown ? (
                <div class="history-row is-shown">{body}</div>
              ) : (
                <button type="button" class="history-row" onClick={() => openReport(doc.id, a.id)}>
                  {body}
                </button>
              )}
            </li>
          );
        })}
      </ul>
    </section>
  );
}
