import { useTexts } from '../../i18n/use-texts';
import { AppMark } from '../../kit/brand';
import type { BandUp } from '../../model/result';
import { bandUpFocus, bandUpTarget } from '../../model/score-text';

export { bandUpFocus, bandUpTarget };

export function NextSteps({ steps, bandUp }: { steps: string[]; bandUp: BandUp | null }) {
  const { m, fmt } = useTexts();
  const focus = bandUpFocus(bandUp);
  return (
    <section class="report-section" id="next">
      <h2 class="report-heading">{m.report.nextSteps}</h2>
      <div class={`next-layout${focus ? ' has-aside' : ''}`}>
        <ol class="next-steps">
          {steps.map((step, i) => (
            <li key={i} class="report-card" style={{ animationDelay: `${i * 60}ms` }}>
              <span class="next-number">{i + 1}</span>
              <span>{step}</span>
            </li>
          ))}
        </ol>
        {focus && (
          <aside class="band-up-card report-card">
            <AppMark class="band-up-mark" />
            <h3>{fmt(m.report.toReach, { target: bandUpTarget(bandUp) })}</h3>
            <p>{focus}</p>
          </aside>
        )}
      </div>
    </section>
  );
}
