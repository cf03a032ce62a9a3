import type { NewDocumentFields } from '../../library/model';
import type { SetupSeed, SetupStep } from '../../kit/overlays';
import { sampleQuestions } from '../../model/samples';
import { BLANK, defaultStructure, seedStructure, structuresFor, structureTexts, type StructureCatalogue } from '../../model/structures';
import { taskSpec, tasksOf, type ExamId, type TaskId } from '../../model/tasks';

/** The dialog's state: made from the seed at every opening, dropped when it closes. */
export interface Wizard {
  step: SetupStep;
  exam: ExamId;
  task: TaskId;
  templateId: string;
  sampleIndex: number;
  question: string;
  title: string;
  minutes: number;
  customMinutes: boolean;
  /** As typed; read as a number only when the draft is created. */
  target: string;
  examConditions: boolean;
  /** The question bank is shown in place of the form. */
  choosing: boolean;
}

export function startWizard(seed: SetupSeed): Wizard {
  const exam = seed.exam ?? 'ielts_academic';
  const taskRow = taskSpec(exam, seed.task ?? (seed.exam ? (tasksOf(exam)[0]?.task ?? 'task2') : 'task2'));
  return {
    step: seed.step ?? 0,
    exam: taskRow.exam,
    task: taskRow.task,
    templateId: seed.templateId ?? defaultStructure(taskRow.exam, taskRow.task),
    sampleIndex: 0,
    question: sampleQuestions(taskRow.exam, taskRow.task)[0] ?? '',
    title: '',
    minutes: taskRow.minutes,
    customMinutes: false,
    target: String(taskRow.minWords),
    examConditions: false,
    choosing: false,
  };
}

/** Pressing an exam card or a task row, even the current one: everything that follows from the task starts afresh. */
export function chooseTask(state: Wizard, exam: ExamId, task: TaskId): Wizard {
  const taskRow = taskSpec(exam, task);
  return {
    ...state,
    exam: taskRow.exam,
    task: taskRow.task,
    minutes: taskRow.minutes,
    customMinutes: false,
    target: String(taskRow.minWords),
    templateId: defaultStructure(taskRow.exam, taskRow.task),
    sampleIndex: 0,
    question: sampleQuestions(taskRow.exam, taskRow.task)[0] ?? '',
  };
}

export function chooseExam(state: Wizard, exam: ExamId): Wizard {
  const first = tasksOf(exam)[0]?.task ?? 'free';
  return { ...chooseTask(state, exam, first), step: exam === 'free' ? 2 : 1 };
}

export function anotherSample(state: Wizard): Wizard {
  const samples = sampleQuestions(state.exam, state.task);
  if (samples.length < 2) return state;
  const sampleIndex = (state.sampleIndex + 1) % samples.length;
  return { ...state, sampleIndex, question: samples[sampleIndex] ?? '' };
}

// The structure a question's kind calls for, where the task offers it.
const KIND_STRUCTURES: Partial<Record<string, string>> = {
  line: 't1-chart',
  bar: 't1-chart',
  pie: 't1-chart',
  table: 't1-chart',
  process: 't1-process',
  map: 't1-map',
  opinion: 't2-opinion',
  discussion: 't2-discussion',
  advantages: 't2-advantages',
  problem: 't2-problem',
  'two-part': 't2-two-part',
  formal: 'gt-formal',
  'semi-formal': 'gt-formal',
  informal: 'gt-informal',
};

/** A question taken from the bank: its exam and task become the session's, with the structure its kind calls for. */
export function chooseQuestion(state: Wizard, question: { exam: ExamId; task: TaskId; kind: string; prompt: string }): Wizard {
  const base = state.exam === question.exam && state.task === question.task ? state : chooseTask(state, question.exam, question.task);
  const structure = KIND_STRUCTURES[question.kind];
  const fits = structure !== undefined && structuresFor(base.exam, base.task).some((row) => row.id === structure);
  return { ...base, question: question.prompt, templateId: fits ? structure : base.templateId, choosing: false };
}

/** Free writing has no format to choose, so its Back skips the format step. */
export function previousStep(state: Wizard): SetupStep {
  if (state.step === 2 && state.exam === 'free') return 0;
  return state.step === 2 ? 1 : 0;
}

/** The structure chips: those that fit the task, then the blank page unless it is already there. */
export function structureChoices(exam: string, task: string): string[] {
  const ids = structuresFor(exam, task).map((row) => row.id);
  return ids.includes(BLANK) ? ids : [...ids, BLANK];
}

/** The task's standard time, then 20, 40 and 60, without repeats and without 0. */
export function timerChoices(exam: string, task: string): number[] {
  return [...new Set([taskSpec(exam, task).minutes, 20, 40, 60])].filter((n) => n > 0);
}

/** A typed minutes or word count as the draft stores it: a whole number, at least 0; 0 for an empty or unreadable field. */
export function wholeOrZero(value: string | number): number {
  const n = typeof value === 'number' ? value : Number(value.trim() === '' ? 0 : value);
  return Number.isFinite(n) ? Math.max(0, Math.round(n)) : 0;
}

/** The summary's question: curly quotes, cut to 180 characters. */
export function quotedQuestion(question: string): string {
  const q = question.trim();
  return `“${q.length > 180 ? `${q.slice(0, 180)}…` : q}”`;
}

export function draftFields(state: Wizard, m: StructureCatalogue & { setup: { untitled: string } }): NewDocumentFields {
  const name = structureTexts(m, state.templateId)?.name ?? '';
  return {
    title: state.title.trim() || name || m.setup.untitled,
    exam: state.exam,
    task: state.task,
    prompt: state.question.trim(),
    content: seedStructure(state.templateId, m),
    target: wholeOrZero(state.target),
    timerMinutes: wholeOrZero(state.minutes),
    templateId: state.templateId,
    ...(state.examConditions ? { examConditions: true as const } : {}),
  };
}
