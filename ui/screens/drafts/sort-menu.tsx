import { useTexts } from '../../i18n/use-texts';
import { Menu } from '../../kit/menu';
import type { DraftSort } from './draft-list';

export function SortMenu({ value, onChange }: { value: DraftSort; onChange: (sort: DraftSort) => void }) {
  const { m } = useTexts();
  const options: [DraftSort, string][] = [
    ['recent', m.drafts.sortRecent],
    ['title', m.drafts.sortTitle],
    ['band', m.drafts.sortBand],
  ];
  const current = options.find(([id]) => id === value)?.[1] ?? '';
  return (
    <div class="sort">
      <span class="sort-current">{current}</span>
      <Menu
        label="Sort"
        icon="sort"
        entries={options.map(([id, label]) => ({
          icon: id === value ? 'check' : 'sort',
          label,
          onSelect: () => onChange(id),
        }))}
      />
    </div>
  );
}
