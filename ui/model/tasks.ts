import type { Texts } from '../i18n/text';

export const EXAM_IDS = ['ielts_academic', 'ielts_general', 'cefr', 'free'] as const;
export type ExamId = (typeof EXAM_IDS)[number];
export type TaskId = 'task1' | 'task2' | 'informal_letter' | 'formal_letter' | 'essay' | 'article' | 'free';
export type TaskKind = 'report' | 'essay' | 'letter' | 'article' | 'free';

export interface TaskSpec {
  exam: ExamId;
  task: TaskId;
  minutes: number;
  minWords: number;
}

export const TASK_SPECS: readonly TaskSpec[] = [
  { exam: 'ielts_academic', task: 'task1', minutes: 20, minWords: 150 },
  { exam: 'ielts_academic', task: 'task2', minutes: 40, minWords: 250 },
  { exam: 'ielts_general', task: 'task1', minutes: 20, minWords: 150 },
  { exam: 'ielts_general', task: 'task2', minutes: 40, minWords: 250 },
  { exam: 'cefr', task: 'informal_letter', minutes: 10, minWords: 50 },
  { exam: 'cefr', task: 'formal_letter', minutes: 20, minWords: 120 },
  { exam: 'cefr', task: 'essay', minutes: 30, minWords: 180 },
  { exam: 'cefr', task: 'article', minutes: 30, minWords: 180 },
  { exam: 'free', task: 'free', minutes: 0, minWords: 0 },
];

const FALLBACK = TASK_SPECS[TASK_SPECS.length - 1] as TaskSpec;

export function tasksOf(exam: string): TaskSpec[] {
  return TASK_SPECS.filter((row) => row.exam === exam);
}

/** Never fails: the exam's first row, then free writing, stand in for an unknown pair. */
export function taskSpec(exam: string, task: string): TaskSpec {
  return (
    TASK_SPECS.find((row) => row.exam === exam && row.task === task) ??
    TASK_SPECS.find((row) => row.exam === exam) ??
    FALLBACK
  );
}

export function isExamId(value: unknown): value is ExamId {
  return typeof value === 'string' && (EXAM_IDS as readonly string[]).includes(value);
}

export function isTaskId(value: unknown): value is TaskId {
  return typeof value === 'string' && TASK_SPECS.some((row) => row.task === value);
}

/** Reads the free-text type that documents of the first library version carry. */
export function examTaskFromType(type: unknown): { exam: ExamId; task: TaskId } {
  const t = typeof type === 'string' ? type.toLowerCase() : '';
  if (t.includes('cefr')) {
    if (t.includes('article')) return { exam: 'cefr', task: 'article' };
    return { exam: 'cefr', task: t.includes('letter') ? 'formal_letter' : 'essay' };
  }
  if (t.includes('general')) {
    return { exam: 'ielts_general', task: t.includes('task 1') || t.includes('letter') ? 'task1' : 'task2' };
  }
  if (t.includes('ielts')) return { exam: 'ielts_academic', task: t.includes('task 1') ? 'task1' : 'task2' };
  return { exam: 'free', task: 'free' };
}

export function checklistKind(exam: string, task: string): TaskKind {
  if (exam === 'free') return 'free';
  if (task === 'article') return 'article';
  if (task === 'informal_letter' || task === 'formal_letter' || (exam === 'ielts_general' && task === 'task1')) {
    return 'letter';
  }
  if (exam === 'ielts_academic' && task === 'task1') return 'report';
  return 'essay';
}

/** The icon of each exam: its tiles, chips and rows carry it. */
export const EXAM_ICONS: Record<ExamId, 'chart' | 'envelope' | 'award' | 'feather'> = {
  ielts_academic: 'chart',
  ielts_general: 'envelope',
  cefr: 'award',
  free: 'feather',
};

export function examIcon(exam: string): 'chart' | 'envelope' | 'award' | 'feather' {
  return isExamId(exam) ? EXAM_ICONS[exam] : 'feather';
}

/** The catalogue texts the labels read; the whole catalogue fits. */
export interface TaskTexts {
  exams: Readonly<Record<string, { readonly name: string; readonly short: string }>>;
  tasks: Readonly<Record<string, Readonly<Record<string, { readonly name: string }>>>>;
  taskShort: Readonly<Record<string, string>>;
}

interface ExamTask {
  exam: string;
  task: string;
}

const SEP = ' · ';

function examTexts(m: TaskTexts, exam: string): { name: string; short: string } {
  return m.exams[exam] ?? m.exams.free ?? { name: exam, short: exam };
}

function freeName(m: TaskTexts): string {
  return examTexts(m, 'free').name;
}

function shortTask(m: TaskTexts, task: string): string {
  return m.taskShort[task] ?? task;
}

/** Academic · Task 2 — chips, cards and lists. */
export function taskLabel(m: TaskTexts, { exam, task }: ExamTask): string {
  if (exam === 'free') return freeName(m);
  return examTexts(m, exam).short + SEP + shortTask(m, task);
}

/** IELTS Academic · Task 2 — the text and web-page exports. */
export function taskTitle(m: TaskTexts, { exam, task }: ExamTask): string {
  if (exam === 'free') return freeName(m);
  return examTexts(m, exam).name + SEP + shortTask(m, task);
}

/** IELTS Academic · Task 2 · Essay — the PDF. */
export function taskHeading(m: TaskTexts, { exam, task }: ExamTask): string {
  if (exam === 'free') return freeName(m);
  return examTexts(m, exam).name + SEP + (m.tasks[exam]?.[task]?.name ?? shortTask(m, task));
}

/** "{n} min", or "Untimed" for 0. */
export function timeText(t: Pick<Texts, 'm' | 'plural'>, minutes: number): string {
  return minutes > 0 ? t.plural(t.m.common.minutes, minutes) : t.m.common.untimed;
}

/** "{n}+ words", or "Any length" for 0. */
export function lengthText(t: Pick<Texts, 'm' | 'plural'>, minWords: number): string {
  return minWords > 0 ? t.plural(t.m.common.wordsMin, minWords) : t.m.common.openLength;
}
