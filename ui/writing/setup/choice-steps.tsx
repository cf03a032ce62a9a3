import { useTexts } from '../../i18n/use-texts';
import { Icon } from '../../kit/icon';
import { EXAM_IDS, examIcon, lengthText, tasksOf, timeText } from '../../model/tasks';
import { chooseExam, chooseTask, type Wizard } from './wizard';

interface StepProps {
  state: Wizard;
  onChange: (change: (old: Wizard) => Wizard) => void;
}

/** Step 0: one card per exam; pressing one chooses its first task and moves on. */
export function ExamStep({ state, onChange }: StepProps) {
  const { m } = useTexts();
  return (
    <div class="exam-cards">
      {EXAM_IDS.map((exam, i) => (
        <button
          type="button"
          key={exam}
          class="exam-card pressable"
          style={{ animationDelay: `${i * 40}ms` }}
          aria-pressed={state.exam === exam}
          data-autofocus={state.exam === exam ? '' : undefined}
          onClick={() => onChange((old) => chooseExam(old, exam))}
        >
          <span class={`exam-tile exam-${exam}`}>
            <Icon name={examIcon(exam)} size={20} />
          </span>
          <span class="exam-card-name">{m.exams[exam].name}</span>
          <span class="exam-card-detail">{m.exams[exam].detail}</span>
        </button>
      ))}
    </div>
  );
}

/** Step 1: one row per task of the chosen exam. */
export function FormatStep({ state, onChange }: StepProps) {
  const t = useTexts();
  const tasks = t.m.tasks[state.exam] as Record<string, { name: string; detail: string } | undefined>;
  return (
    <div class="task-rows">
      {tasksOf(state.exam).map((row) => (
        <button
          type="button"
          key={row.task}
          class="task-row pressable"
          aria-pressed={state.task === row.task}
          data-autofocus={state.task === row.task ? '' : undefined}
          onClick={() => onChange((old) => ({ ...chooseTask(old, row.exam, row.task), step: 2 }))}
        >
          <span class="task-row-text">
            <span class="task-row-name">{tasks[row.task]?.name}</span>
            {/* The parts sit side by side with no space between them: a screen reader would run them together. */}
            <span class="spoken-only">, </span>
            <span class="task-row-detail">{tasks[row.task]?.detail}</span>
          </span>
          <span class="spoken-only">, </span>
          <span class="task-row-figures">
            <span>{timeText(t, row.minutes)}</span>
            <span class="spoken-only">, </span>
            <span>{lengthText(t, row.minWords)}</span>
          </span>
        </button>
      ))}
    </div>
  );
}
