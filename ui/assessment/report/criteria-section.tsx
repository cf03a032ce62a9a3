import { useTexts } from '../../i18n/use-texts';
import { Icon } from '../../kit/icon';
import { Turn } from '../../kit/turns';
import { ExtraIcon } from '../icons';
import type { Criterion } from '../../model/result';
import { criterionName, criterionScoreText } from '../../model/score-text';
import { BandCells } from './band-cells';

// The cards of the first row, which the first screen shows; the others come in the report's first turn.
const FIRST_CARDS = 3;

export function CriteriaSection({ criteria }: { criteria: Criterion[] }) {
  const { m } = useTexts();
  return (
    <section class="report-section" id="criteria">
      <h2 class="report-heading">{m.report.criteria}</h2>
      <div class="criteria-grid">
        {criteria.slice(0, FIRST_CARDS).map((criterion, i) => (
          <CriterionCard key={`${criterion.key}-${i}`} criterion={criterion} index={i} />
        ))}
        <Turn at={1}>
          {criteria.slice(FIRST_CARDS).map((criterion, i) => (
            <CriterionCard key={`${criterion.key}-${i + FIRST_CARDS}`} criterion={criterion} index={i + FIRST_CARDS} />
          ))}
        </Turn>
      </div>
    </section>
  );
}

function CriterionCard({ criterion, index: i }: { criterion: Criterion; index: number }) {
  const { m } = useTexts();
  return (
    <article class="criterion-card report-card" style={{ animationDelay: `${i * 70}ms` }}>
      <header class="criterion-head">
        <h3>{criterionName(criterion, m)}</h3>
        <span class="criterion-score">
          {criterionScoreText(criterion)}
          <span class="criterion-max">/{criterion.max}</span>
        </span>
      </header>
      <BandCells score={criterion.score} max={criterion.max} />
      {criterion.summary && <p class="criterion-summary">{criterion.summary}</p>}
      {criterion.strengths.length > 0 && (
        <div class="criterion-list">
          <h4>{m.report.whatWorks}</h4>
          <ul>
            {criterion.strengths.map((item, k) => (
              <li key={k}>
                <Icon name="check" size={14} />
                {item}
              </li>
            ))}
          </ul>
        </div>
      )}
      {criterion.improvements.length > 0 && (
        <div class="criterion-list criterion-improve">
          <h4>{m.report.toImprove}</h4>
          <ul>
            {criterion.improvements.map((item, k) => (
              <li key={k}>
                <ExtraIcon name="arrow-up-right" size={14} />
                {item}
              </li>
            ))}
          </ul>
        </div>
      )}
    </article>
  );
}
