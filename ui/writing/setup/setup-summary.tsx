import { useTexts } from '../../i18n/use-texts';
import { Icon } from '../../kit/icon';
import type { SetupStep } from '../../kit/overlays';
import { StructureGlyph } from '../structure-glyph';
import { structureTexts } from '../../model/structures';
import { examIcon, lengthText, timeText } from '../../model/tasks';
import { quotedQuestion, wholeOrZero, type Wizard } from './wizard';

/** The left panel: what the session will be, and the steps walked so far. */
export function SetupSummary({ state, onStep }: { state: Wizard; onStep: (step: SetupStep) => void }) {
  const t = useTexts();
  const { m } = t;
  const structure = structureTexts(m, state.templateId);
  const tasks = m.tasks[state.exam] as Record<string, { name: string } | undefined>;
  const steps = [m.setup.stepTest, m.setup.stepFormat, m.setup.stepSession];
  return (
    <aside class="setup-summary">
      <div class="page-eyebrow">{m.setup.eyebrow}</div>
      <div class="setup-exam">
        <span class={`exam-tile exam-${state.exam}`}>
          <Icon name={examIcon(state.exam)} size={20} />
        </span>
        <div>
          <div class="setup-exam-name">{m.exams[state.exam].name}</div>
          <div class="setup-task-name">{tasks[state.task]?.name}</div>
        </div>
      </div>
      <div class="chips">
        <span class="chip chip-static">
          <Icon name="clock" size={14} />
          {timeText(t, wholeOrZero(state.minutes))}
        </span>
        <span class="chip chip-static">{lengthText(t, wholeOrZero(state.target))}</span>
      </div>
      <div class="setup-structure">
        <StructureGlyph sections={structure?.sections.length ?? 1} />
        <div>
          <div class="setup-caption">{m.setup.structureLabel}</div>
          <div class="setup-structure-name">{structure?.name}</div>
        </div>
      </div>
      {state.question.trim() && <blockquote class="setup-question">{quotedQuestion(state.question)}</blockquote>}
      <ol class="setup-steps">
        {steps.map((label, i) => {
          const step = i as SetupStep;
          if (step < state.step) {
            return (
              <li key={label}>
                <button type="button" class="setup-step done" onClick={() => onStep(step)}>
                  <span class="setup-step-mark">
                    <Icon name="check" size={13} />
                  </span>
                  {label}
                </button>
              </li>
            );
          }
          return (
            <li key={label}>
              <span class={step === state.step ? 'setup-step current' : 'setup-step later'} aria-current={step === state.step ? 'step' : undefined}>
                <span class="setup-step-mark">{i + 1}</span>
                {label}
              </span>
            </li>
          );
        })}
      </ol>
    </aside>
  );
}
