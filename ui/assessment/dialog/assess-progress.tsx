import { useEffect, useState } from 'preact/hooks';
import { useTexts } from '../../i18n/use-texts';
import { AppMark } from '../../shell/brand';
import { Icon } from '../../shell/icon';
import { Modal } from '../../shell/modal';
import { announce } from '../../shell/announcer';
import type { AssessmentJob } from '../job-runner';
import { CLOCK_MS, progressFraction, stageIndex, statusLine } from './progress';

export function AssessProgress({ job, onKeepWriting }: { job: AssessmentJob; onKeepWriting: () => void }) {
  const { m, fmt, number } = useTexts();
  const [now, setNow] = useState(() => Date.now());
  useEffect(() => {
    const id = setInterval(() => setNow(Date.now()), CLOCK_MS);
    return () => clearInterval(id);
  }, []);

  const fraction = progressFraction(now - job.startedAt, job.mode, job.phase);
  const stage = stageIndex(fraction, job.phase);
  const line = statusLine(job.phase, job.position, stage);
  const status =
    line.kind === 'waiting'
      ? m.assess.waiting
      : line.kind === 'position'
        ? fmt(m.assess.position, { n: number(line.n) })
        : line.kind === 'queue'
          ? m.assess.inQueue
          : m.assess.stageDetails[line.stage];

  // The line's text changing in place is not reported by the engine: the queue's place is announced when it moves.
  const queueLine = line.kind === 'position' || line.kind === 'queue' ? status : null;
  useEffect(() => {
    if (queueLine) announce(queueLine);
  }, [queueLine]);

  return (
    <Modal label={m.assess.progressTitle} width={560} class="assess assess-progress" onClose={onKeepWriting}>
      <div class="assess-progress-body">
        <div class="assess-orbit" aria-hidden="true">
          <span class="assess-ring assess-ring-outer" />
          <span class="assess-ring assess-ring-inner" />
          <AppMark class="assess-orbit-mark" />
        </div>
        <h2 class="assess-title">{m.assess.progressTitle}</h2>
        <p class="assess-status" role="status" aria-live="polite">
          {status}
        </p>
        <div class="assess-bar" role="progressbar" aria-label={m.assess.progressTitle} aria-valuemin={0} aria-valuemax={100} aria-valuenow={Math.round(fraction * 100)}>
          <span style={{ width: `${Math.max(4, fraction * 100)}%` }} />
        </div>
        <ol class="assess-stages">
          {m.assess.stages.map((name, i) => (
            <li key={name} class={i < stage ? 'is-done' : i === stage ? 'is-current' : undefined} aria-current={i === stage ? 'step' : undefined}>
              <span class="assess-stage-mark">{i < stage ? <Icon name="check" size={12} /> : null}</span>
              {name}
            </li>
          ))}
        </ol>
      </div>
      <footer class="assess-foot assess-progress-foot">
        <p class="assess-hint">{m.assess.progressHint}</p>
        <button type="button" class="button" onClick={onKeepWriting}>
          <Icon name="edit" size={16} />
          {m.assess.keepWriting}
        </button>
      </footer>
    </Modal>
  );
}
