import { useTexts } from '../../i18n/use-texts';
import { library } from '../../library/library';
import type { Document } from '../../library/document';
import { checklistKind } from '../../model/tasks';

/** "Before you finish": ticks are not edits, so the draft's edit time stays where it was. */
export function Checklist({ doc }: { doc: Document }) {
  const { m } = useTexts();
  const kind = checklistKind(doc.exam, doc.task);
  const items = m.checklists[kind];
  const toggle = (key: string, checked: boolean) => {
    library.updateDocument(doc.id, { checks: { ...doc.checks, [key]: checked } }, { touch: false });
  };
  return (
    <section class="checklist">
      <h3 class="panel-caption">{m.editor.checklistTitle}</h3>
      <ul>
        {items.map((text, i) => {
          const key = `${kind}-${i}`;
          const checked = doc.checks?.[key] === true;
          return (
            <li key={key} class={checked ? 'is-checked' : undefined}>
              <label>
                <input type="checkbox" checked={checked} onChange={(event) => toggle(key, event.currentTarget.checked)} />
                <span>{text}</span>
              </label>
            </li>
          );
        })}
      </ul>
    </section>
  );
}
