import { useEffect, useState } from 'preact/hooks';
import { useTexts } from '../../i18n/use-texts';
import { AppMark } from '../../kit/brand';
import { Icon } from '../../kit/icon';
import { Modal } from '../../kit/modal';
import { announce } from '../../kit/announcer';
import type { AssessmentJob } from '../job-runner';
import { CLOCK_MS, announcedKey, progressFraction, stageIndex, statusLine, type StatusLine } from './progress';

export function AssessProgress({ job, onKeepWriting, onStop }: { job: AssessmentJob; onKeepWriting: () => void; onStop: () => void }) {
  const { m, fmt, number } = useTexts();
  const [, setTick] = useState(0);
  useEffect(() => {
    const id = setInterval(() => setTick((n) => n + 1), CLOCK_MS);
    return () => clearInterval(id);
  }, []);
  // Read at every render, not only at the tick: a new try's countdown starts from its full delay.
  const now = Date.now();

  const fraction = progressFraction(now - job.startedAt, job.mode, job.phase);
  const stage = stageIndex(fraction, job.phase);
  const line = statusLine(job, stage, now);
  const main = (l: StatusLine): string =>
    l.kind === 'waiting'
      ? l.retryIn > 0
        ? fmt(m.assess.unreachable, { seconds: number(l.retryIn) })
        : m.assess.unreachableNow
      : l.kind === 'position'
        ? fmt(m.assess.position, { n: number(l.n) })
        : l.kind === 'queue'
          ? m.assess.inQueue
          : (m.assess.stageDetails[l.stage] ?? '');
  const trying =
    line.kind !== 'waiting'
      ? ''
      : line.tryingFor >= 60
        ? fmt(m.assess.tryingFor, { minutes: number(Math.floor(line.tryingFor / 60)), seconds: number(line.tryingFor % 60) })
        : fmt(m.assess.tryingForSeconds, { seconds: number(line.tryingFor) });
  const status = main(line);
  const waiting = job.phase === 'waiting';

  // The line's text changing in place is not reported by the engine, and a countdown read at every tick would drown
  // the student: what the line says is announced once each time the state moves (a new try, a new place in the
  // queue, a new stage).
  const heard = waiting ? `${status}. ${trying}` : status;
  const heardKey = announcedKey(line, job);
  useEffect(() => announce(heard), [heardKey]);

  return (
    <Modal label={m.assess.progressTitle} width={560} class="assess assess-progress" onClose={onKeepWriting}>
      <div class="assess-progress-body">
        <div class="assess-orbit" aria-hidden="true">
          <span class="assess-ring assess-ring-outer" />
          <span class="assess-ring assess-ring-inner" />
          <AppMark class="assess-orbit-mark" />
        </div>
        <h2 class="assess-title">{m.assess.progressTitle}</h2>
        <div class="assess-status">
          <p>{status}</p>
          {waiting && <p class="assess-status-since">{trying}</p>}
        </div>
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
        <div class="assess-progress-actions">
          {waiting && (
            <button type="button" class="button button-quiet" onClick={onStop}>
              {m.assess.stopTrying}
            </button>
          )}
          <button type="button" class="button" onClick={onKeepWriting}>
            <Icon name="edit" size={16} />
            {m.assess.keepWriting}
          </button>
        </div>
      </footer>
    </Modal>
  );
}
