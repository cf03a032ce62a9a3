import { useTexts } from '../../i18n/use-texts';
import type { AssessmentResult } from '../../model/result';

function scrollToSection(id: string): void {
  document.getElementById(id)?.scrollIntoView({ behavior: 'smooth', block: 'start' });
}

export function SectionNav({ result }: { result: AssessmentResult }) {
  const { m, number } = useTexts();
  const items: Array<[string, string, number?]> = [];
  if (result.criteria.length) items.push(['criteria', m.report.nav.criteria]);
  items.push(['essay', m.report.nav.essay, result.issues.length]);
  if (result.rewrites.length) items.push(['rewrites', m.report.nav.rewrites]);
  if (result.next_steps.length) items.push(['next', m.report.nav.next]);
  items.push(['history', m.report.nav.history]);
  return (
    <nav class="report-nav">
      {items.map(([id, label, badge]) => (
        <button key={id} type="button" class="report-nav-item" onClick={() => scrollToSection(id)}>
          {label}
          {badge ? <span class="report-nav-badge">{number(badge)}</span> : null}
        </button>
      ))}
    </nav>
  );
}
