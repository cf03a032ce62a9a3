import { memo } from 'preact/compat';
import { useTexts } from '../../i18n/use-texts';
import { Icon } from '../../kit/icon';
import { StructureGlyph } from '../structure-glyph';
import { BLANK, structureById, structureTexts } from '../../model/structures';
import { paragraphCount, type EditorStats } from '../stats/measure';
import { useEditorStats } from '../stats/use-editor-stats';
import { outlineBars, rowNumber } from './outline-bars';

export interface OutlineProps {
  templateId: string | undefined;
  onGoTo: (index: number) => void;
  onClose: () => void;
}

const wholeStats = (stats: EditorStats): EditorStats => stats;
// The measure keeps its block list while the blocks read the same, so a letter typed mid-word leaves the outline be.
const sameOutline = (a: EditorStats, b: EditorStats): boolean => a.blocks === b.blocks && a.active === b.active;

export function Outline({ templateId, onGoTo, onClose }: OutlineProps) {
  const { m, fmt, plural, number } = useTexts();
  const stats = useEditorStats(wholeStats, sameOutline);
  const bars = outlineBars(stats.blocks);
  // A draft from a structure the catalogue no longer knows, or from the blank page, shows no footer.
  const structure = templateId && templateId !== BLANK && structureById(templateId) ? structureTexts(m, templateId) : undefined;

  return (
    <div class="outline">
      <div class="rail-head">
        <div>
          <div class="rail-title">{m.editor.outlineTitle}</div>
          <div class="rail-sub">{plural(m.common.paragraphs, paragraphCount(stats))}</div>
        </div>
        <button type="button" class="icon-button" title={m.common.close} aria-label={m.editor.closeOutline} onClick={onClose}>
          <Icon name="chevron-left" size={16} />
        </button>
      </div>
      <div class="rail-body">
        {stats.blocks.length === 0 ? (
          <p class="outline-empty">{m.editor.outlineEmpty}</p>
        ) : (
          <ol class="outline-list">
            {stats.blocks.map((block, i) => (
              <OutlineRow
                key={i}
                index={i}
                title={block.label || fmt(m.editor.paragraphN, { n: i + 1 })}
                words={number(block.words)}
                bar={bars[i] ?? 0}
                active={i === stats.active}
                empty={block.empty}
                onGoTo={onGoTo}
              />
            ))}
          </ol>
        )}
      </div>
      {structure && (
        <div class="outline-foot">
          <StructureGlyph sections={structure.sections.length} />
          <span>{fmt(m.editor.structureName, { name: structure.name })}</span>
        </div>
      )}
    </div>
  );
}

interface RowProps {
  index: number;
  title: string;
  words: string;
  bar: number;
  active: boolean;
  empty: boolean;
  onGoTo: (index: number) => void;
}

// Redrawn only when its own figures change: while the student types, that is the one row under the caret.
const OutlineRow = memo(function OutlineRow({ index, title, words, bar, active, empty, onGoTo }: RowProps) {
  return (
    <li>
      <button
        type="button"
        class={['outline-row', active && 'is-active', empty && 'is-empty'].filter(Boolean).join(' ')}
        aria-current={active ? 'true' : undefined}
        onClick={() => onGoTo(index)}
      >
        <span class="outline-number">{rowNumber(index)}</span>
        <span class="outline-main">
          <span class="outline-title">{title}</span>
          <span class="outline-bar" aria-hidden="true">
            <span style={{ width: `${bar}%` }} />
          </span>
        </span>
        <span class="outline-words">{words}</span>
      </button>
    </li>
  );
});
