import { useTexts } from '../../i18n/use-texts';
import type { Document } from '../../library/document';
import { Icon } from '../../kit/icon';
import { taskLabel } from '../../model/tasks';
import { ExtraIcon } from '../icons';
import type { Assessment } from '../../model/result';
import { isBandScale, modelLabel, overallLabel, resultScoreText, scoreText } from '../../model/score-text';
import { bandUpFocus, bandUpTarget } from './next-steps';
import { ScoreDial } from './score-dial';

export function ReportHero({ doc, assessment }: { doc: Document; assessment: Assessment }) {
  const t = useTexts();
  const { m, fmt } = t;
  const { result } = assessment;
  const { overall } = result;
  const quick = result.mode === 'quick';
  const bandScale = isBandScale(overall);
  const caption = quick ? m.report.estimate : bandScale ? fmt(m.report.outOf, { max: 9 }) : '';
  const kind = overall.level ? m.report.cefrLevel : bandScale ? m.report.overallBand : m.report.overallScore;
  const eyebrow = quick ? `${m.assess.quick} · ${m.report.estimate}` : `${m.assess.full} · ${kind}`;
  const headline = overallLabel(overall, m) || scoreText(overall).text;
  const words = result.word_count;
  const wordsOk = words.ok || words.minimum === 0;
  const minutes = Math.round(doc.timeSpent / 60);
  const focus = bandUpFocus(result.band_up);

  return (
    <section class="report-hero" id="overview">
      <ScoreDial overall={overall} caption={caption} uid={`dial-${assessment.id.replace(/[^\w-]/g, '_')}`} label={resultScoreText(result)} />
      <div class="hero-text">
        <p class="hero-eyebrow">{eyebrow}</p>
        <h1 class="hero-headline" tabIndex={-1}>{headline}</h1>
        {overall.summary && <p class="hero-summary">{overall.summary}</p>}
        <div class="chips hero-chips">
          <span class="chip chip-static">{taskLabel(m, { exam: assessment.exam, task: assessment.task })}</span>
          {wordsOk ? (
            <span class="chip chip-static">
              <Icon name="check" size={14} />
              {t.plural(m.common.words, words.count || assessment.wordCount)}
            </span>
          ) : (
            <span class="chip chip-static chip-warning">
              <Icon name="alert" size={14} />
              {t.plural(m.report.wordsUnder, words.count, { count: t.number(words.count), min: t.number(words.minimum) })}
            </span>
          )}
          {minutes > 0 && (
            <span class="chip chip-static">
              <Icon name="clock" size={14} />
              {t.plural(m.common.minutes, minutes)}
            </span>
          )}
          {result.model && (
            <span class="chip chip-static">
              <Icon name="sparkle" size={14} />
              {modelLabel(result.model)}
            </span>
          )}
        </div>
        {focus && (
          <div class="hero-band-up">
            <span class="hero-band-up-target">
              <ExtraIcon name="arrow-up-right" size={15} />
              {fmt(m.report.toReach, { target: bandUpTarget(result.band_up) })}
            </span>
            <p>{focus}</p>
          </div>
        )}
      </div>
    </section>
  );
}
