import { useState } from 'preact/hooks';
import { useTexts } from '../../i18n/use-texts';
import { Icon } from '../../kit/icon';
import { openOverlay } from '../../kit/overlays';
import { PageHead } from '../../kit/page-head';
import { BLANK, STRUCTURES, structureTexts } from '../../model/structures';
import { EXAM_IDS, lengthText, taskLabel, taskSpec, timeText, type ExamId } from '../../model/tasks';
import { ExamTile } from '../exam-tile';
import './structures.css';

export function StructuresScreen() {
  const t = useTexts();
  const { m } = t;
  const [filter, setFilter] = useState<'all' | ExamId>('all');
  const shown = STRUCTURES.filter((row) => filter === 'all' || row.exam === filter);
  return (
    <div class="page structures-page">
      <PageHead title={m.structures.title} subtitle={m.structures.subtitle} />
      <div class="chips filter-chips">
        {(['all', ...EXAM_IDS] as const).map((id) => (
          <button type="button" key={id} class="chip" aria-pressed={filter === id} onClick={() => setFilter(id)}>
            {id === 'all' ? m.structures.filterAll : m.exams[id].name}
          </button>
        ))}
      </div>
      <div class="structure-grid" key={filter}>
        {shown.map((row, i) => {
          const texts = structureTexts(m, row.id);
          if (!texts) return null;
          const taskRow = taskSpec(row.exam, row.task);
          const sections = texts.sections;
          return (
            <button
              type="button"
              key={row.id}
              class="card structure-card pressable"
              style={{ animationDelay: `${35 * Math.min(i, 8)}ms` }}
              onClick={() => openOverlay({ setup: { exam: row.exam, task: row.task, templateId: row.id, step: 2 } })}
            >
              <span class="chips">
                <span class="chip chip-static">
                  <ExamTile exam={row.exam} size={13} />
                  {taskLabel(m, row)}
                </span>
                <span class="chip chip-static">
                  <Icon name="clock" size={13} />
                  {timeText(t, taskRow.minutes)}
                </span>
              </span>
              <span class="structure-name">{texts.name}</span>
              <span class="structure-description">{texts.description}</span>
              {row.id !== BLANK && (
                <span class="structure-sections">
                  {sections.map((section, j) => (
                    <span class="structure-section" key={j}>
                      <span class="structure-section-n">{j + 1}</span>
                      <span class="structure-section-label">{section.label}</span>
                      <span
                        class="structure-section-bar"
                        style={{ width: j === 0 || j === sections.length - 1 ? '55%' : '92%' }}
                      />
                    </span>
                  ))}
                </span>
              )}
              <span class="structure-foot">
                <span>
                  {lengthText(t, taskRow.minWords)} · {t.plural(m.structures.sections, sections.length)}
                </span>
                <span class="structure-use">
                  {m.structures.use}
                  <Icon name="arrow" size={14} />
                </span>
              </span>
            </button>
          );
        })}
      </div>
    </div>
  );
}
