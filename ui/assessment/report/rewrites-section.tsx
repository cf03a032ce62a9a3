import { useMemo } from 'preact/hooks';
import { useTexts } from '../../i18n/use-texts';
import { Icon } from '../../kit/icon';
import type { Rewrite } from '../../model/result';
import { wordDiff, type DiffRun } from '../../model/word-diff';

function Runs({ runs }: { runs: DiffRun[] }) {
  return (
    <>
      {runs.map((run, i) =>
        run.op === 'same' ? (
          run.text
        ) : (
          <span key={i} class={`diff-${run.op}`}>
            {run.text}
          </span>
        ),
      )}
    </>
  );
}

function RewriteCard({ rewrite, index }: { rewrite: Rewrite; index: number }) {
  const { m } = useTexts();
  // The report re-renders on every library change; the comparison only when the sentences change.
  const diff = useMemo(() => wordDiff(rewrite.original, rewrite.improved), [rewrite.original, rewrite.improved]);
  return (
    <article class="rewrite-card report-card" style={{ animationDelay: `${index * 60}ms` }}>
      <div class="rewrite-side">
        <span class="rewrite-caption">{m.report.yours}</span>
        <p class="rewrite-text">
          <Runs runs={diff.before} />
        </p>
      </div>
      <span class="rewrite-arrow" aria-hidden="true">
        <Icon name="arrow" size={18} />
      </span>
      <div class="rewrite-side">
        <span class="rewrite-caption rewrite-caption-strong">{m.report.stronger}</span>
        <p class="rewrite-text">
          <Runs runs={diff.after} />
        </p>
      </div>
      {rewrite.why && <p class="rewrite-why">{rewrite.why}</p>}
    </article>
  );
}

export function RewritesSection({ rewrites }: { rewrites: Rewrite[] }) {
  const { m } = useTexts();
  return (
    <section class="report-section" id="rewrites">
      <h2 class="report-heading">{m.report.rewritesTitle}</h2>
      <p class="report-hint">{m.report.rewritesHint}</p>
      <div class="rewrites">
        {rewrites.map((rewrite, i) => (
          <RewriteCard key={i} rewrite={rewrite} index={i} />
        ))}
      </div>
    </section>
  );
}
