import { useTexts } from '../../i18n/use-texts';
import { Icon } from '../../kit/icon';
import { navigate } from '../../kit/navigation';
import { openOverlay } from '../../kit/overlays';
import { StructureGlyph } from '../../writing/structure-glyph';
import { structureById, structureTexts } from '../../model/structures';
import { taskLabel } from '../../model/tasks';

const SHORT_LIST = ['t2-opinion', 't2-discussion', 't1-chart', 'gt-formal', 'cefr-essay'];

export function ReadyStructures() {
  const { m } = useTexts();
  return (
    <section class="home-section">
      <div class="section-head">
        <h2 class="section-title">{m.home.structuresTitle}</h2>
        <button type="button" class="link-button" onClick={() => navigate({ screen: 'templates' })}>
          {m.home.structuresAll}
          <Icon name="arrow" size={14} />
        </button>
      </div>
      <div class="card list-card">
        {SHORT_LIST.map((id) => {
          const row = structureById(id);
          const texts = structureTexts(m, id);
          if (!row || !texts) return null;
          return (
            <button
              type="button"
              key={id}
              class="list-row"
              onClick={() => openOverlay({ setup: { exam: row.exam, task: row.task, templateId: id, step: 2 } })}
            >
              <StructureGlyph sections={texts.sections.length} lastOf="section" />
              <span class="list-row-text">
                <span class="list-row-title">{texts.name}</span>
                <span class="list-row-meta">{taskLabel(m, row)}</span>
              </span>
              <Icon name="chevron-right" size={16} />
            </button>
          );
        })}
      </div>
    </section>
  );
}
