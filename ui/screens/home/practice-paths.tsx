import { useTexts } from '../../i18n/use-texts';
import { openOverlay } from '../../kit/overlays';
import { EXAM_IDS, tasksOf, timeText } from '../../model/tasks';
import { ExamTile } from '../exam-tile';

export function PracticePaths() {
  const t = useTexts();
  const { m } = t;
  return (
    <section class="home-section">
      <div class="section-head">
        <h2 class="section-title">{m.home.pathsTitle}</h2>
        <span class="section-hint">{m.home.pathsHint}</span>
      </div>
      <div class="paths">
        {EXAM_IDS.map((exam, i) => (
          <button
            type="button"
            key={exam}
            class="card path-card pressable"
            style={{ animationDelay: `${60 + 50 * i}ms` }}
            onClick={() => openOverlay({ setup: exam === 'free' ? { exam, step: 2 } : { exam, step: 1 } })}
          >
            <ExamTile exam={exam} size={20} />
            <span class="path-name">{m.exams[exam].name}</span>
            <span class="path-detail">{m.exams[exam].detail}</span>
            <span class="path-tasks">
              {exam === 'free' ? (
                <span>{m.common.untimed}</span>
              ) : (
                tasksOf(exam).map((row) => (
                  <span key={row.task}>
                    {m.taskShort[row.task]} · {timeText(t, row.minutes)}
                  </span>
                ))
              )}
            </span>
          </button>
        ))}
      </div>
    </section>
  );
}
