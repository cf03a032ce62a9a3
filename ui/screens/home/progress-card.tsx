import { scoreText } from '../../model/score-text';
import { useTexts } from '../../i18n/use-texts';
import type { Library } from '../../library/library-file';
import { Icon } from '../../kit/icon';
import { weekSeries } from '../../model/daily-words';
import { assessmentCount, bandResults } from '../results';
import { bandChange, barHeights, sparklineArea, sparklinePath, sparklinePoints, SPARK_HEIGHT, SPARK_WIDTH } from './sparkline';

function Sparkline({ values }: { values: number[] }) {
  const points = sparklinePoints(values);
  return (
    <svg class="sparkline" viewBox={`0 0 ${SPARK_WIDTH} ${SPARK_HEIGHT}`} preserveAspectRatio="none" aria-hidden="true">
      <defs>
        <linearGradient id="spark-fill" x1="0" y1="0" x2="0" y2="1">
          <stop offset="0" stop-color="var(--clay)" stop-opacity="0.22" />
          <stop offset="1" stop-color="var(--clay)" stop-opacity="0" />
        </linearGradient>
      </defs>
      <path d={sparklineArea(points)} fill="url(#spark-fill)" />
      <path d={sparklinePath(points)} class="spark-line" />
      {points.map((p, i) =>
        i === points.length - 1 ? (
          <circle key={i} cx={p.x} cy={p.y} r={4} class="spark-last" />
        ) : (
          <circle key={i} cx={p.x} cy={p.y} r={2.5} class="spark-dot" />
        ),
      )}
    </svg>
  );
}

export function ProgressCard({ library, streak, now }: { library: Library; streak: number; now: Date }) {
  const t = useTexts();
  const { m } = t;
  const week = weekSeries(library.activity, 7, now);
  const total = week.reduce((sum, day) => sum + day.words, 0);
  const heights = barHeights(week.map((day) => day.words));
  const bands = bandResults(library.documents).map((point) => point.value);
  const latest = bands[bands.length - 1];
  const change = bandChange(bands);
  return (
    <section class="card home-card progress-card">
      <div class="progress-head">
        <h2 class="card-title">{m.home.progressTitle}</h2>
        {streak > 0 && (
          <span class="chip chip-static chip-warm">
            <Icon name="flame" size={14} />
            {t.plural(m.home.streak, streak)}
          </span>
        )}
      </div>
      <div class="week-bars" role="group" aria-label={`${m.home.weekWords}: ${t.number(total)}`}>
        {week.map((day, i) => {
          const [y, mo, d] = day.day.split('-').map(Number);
          const noon = new Date(y ?? 1970, (mo ?? 1) - 1, d ?? 1, 12);
          return (
            <div key={day.day} class={i === week.length - 1 ? 'week-day today' : 'week-day'} title={`${day.day}: ${day.words}`}>
              <div class="week-bar-track">
                <div class="week-bar" style={{ height: `${(heights[i] ?? 0) * 100}%` }} />
              </div>
              <span class="week-label">{t.weekdayShort(noon)}</span>
            </div>
          );
        })}
      </div>
      <dl class="figures">
        <div class="figure">
          <dt>{m.home.weekWords}</dt>
          <dd>{t.number(total)}</dd>
        </div>
        <div class="figure">
          <dt>{m.home.assessmentsCount}</dt>
          <dd>{t.number(assessmentCount(library.documents))}</dd>
        </div>
        <div class="figure">
          <dt>{m.home.latestBand}</dt>
          <dd>
            {latest === undefined ? '—' : scoreText(latest).text}
            {change !== null && (
              <span class={change > 0 ? 'band-change up' : 'band-change down'}>
                {change > 0 ? `+${change.toFixed(1)}` : change.toFixed(1)}
              </span>
            )}
          </dd>
        </div>
      </dl>
      {bands.length >= 2 ? (
        <Sparkline values={bands} />
      ) : (
        <p class="progress-hint">{total > 0 ? m.home.noBandHint : m.home.progressEmpty}</p>
      )}
    </section>
  );
}
