import type { ExamId, TaskId } from './tasks';

export interface Structure {
  id: string;
  exam: ExamId;
  task: TaskId;
}

/** Listed under one exam and task; `structuresFor` also offers the Task 2 rows to General Training. */
export const STRUCTURES: readonly Structure[] = [
  { id: 't2-opinion', exam: 'ielts_academic', task: 'task2' },
  { id: 't2-discussion', exam: 'ielts_academic', task: 'task2' },
  { id: 't2-problem', exam: 'ielts_academic', task: 'task2' },
  { id: 't2-advantages', exam: 'ielts_academic', task: 'task2' },
  { id: 't2-two-part', exam: 'ielts_academic', task: 'task2' },
  { id: 't1-chart', exam: 'ielts_academic', task: 'task1' },
  { id: 't1-process', exam: 'ielts_academic', task: 'task1' },
  { id: 't1-map', exam: 'ielts_academic', task: 'task1' },
  { id: 'gt-formal', exam: 'ielts_general', task: 'task1' },
  { id: 'gt-informal', exam: 'ielts_general', task: 'task1' },
  { id: 'cefr-informal', exam: 'cefr', task: 'informal_letter' },
  { id: 'cefr-formal', exam: 'cefr', task: 'formal_letter' },
  { id: 'cefr-essay', exam: 'cefr', task: 'essay' },
  { id: 'cefr-article', exam: 'cefr', task: 'article' },
  { id: 'blank', exam: 'free', task: 'free' },
];

export const BLANK = 'blank';

export interface StructureSection {
  readonly label: string;
  readonly hint: string;
}

export interface StructureTexts {
  readonly name: string;
  readonly description: string;
  readonly sections: readonly StructureSection[];
}

/** The `templates` section of a catalogue. */
export interface StructureCatalogue {
  templates: { items: Readonly<Record<string, StructureTexts>> };
}

export function structureById(id: string | undefined): Structure | undefined {
  return STRUCTURES.find((row) => row.id === id);
}

export function structuresFor(exam: string, task: string): Structure[] {
  return STRUCTURES.filter(
    (row) => row.task === task && (row.exam === exam || (task === 'task2' && exam.startsWith('ielts'))),
  );
}

export function defaultStructure(exam: string, task: string): string {
  return structuresFor(exam, task)[0]?.id ?? BLANK;
}

/** The texts of a structure; an id the catalogue does not know reads as the blank page. */
export function structureTexts(m: StructureCatalogue, id: string | undefined): StructureTexts | undefined {
  return (id !== undefined ? m.templates.items[id] : undefined) ?? m.templates.items[BLANK];
}

const ESCAPES: Record<string, string> = { '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&#39;' };

export function escapeHtml(text: string): string {
  return text.replace(/[&<>"']/g, (c) => ESCAPES[c] ?? c);
}

/** The section paragraphs a new draft starts with, in the language in use now; they stay in it afterwards. */
export function seedStructure(id: string | undefined, m: StructureCatalogue): string {
  const sections = structureTexts(m, id)?.sections ?? [];
  return sections
    .map(({ label, hint }) => {
      const labelAttr = label ? ` data-label="${escapeHtml(label)}"` : '';
      return `<p${labelAttr} data-hint="${escapeHtml(hint)}"><br></p>`;
    })
    .join('');
}
