import { SAMPLE_QUESTIONS } from '../samples';
import type { ExamId, TaskId } from '../tasks';
import { ACADEMIC_TASK1 } from './academic-task1';
import { CEFR_ARTICLE, CEFR_ESSAY, CEFR_FORMAL_LETTER, CEFR_INFORMAL_LETTER } from './cefr';
import { GENERAL_TASK1 } from './general-task1';
import { GENERAL_TASK2 } from './general-task2';
import { IELTS_TASK2 } from './ielts-task2';
import type { ProseEntry } from './prose-entry';
import type { QuestionKind, TopicId } from './topics';

/** One question of the bank, as the set-up lists it. */
export interface BankQuestion {
  /** Stable within a build; the list's key. */
  id: string;
  /** The exams that set this task: the IELTS Task 2 essays serve both IELTS papers. */
  exams: readonly ExamId[];
  task: TaskId;
  kind: QuestionKind;
  topic: TopicId;
  prompt: string;
}

type Described = Omit<ProseEntry, 'prompt'>;

// The sample questions keep their words and their order at the head of each list; these are their kinds and topics.
const SAMPLE_KINDS: Record<string, readonly Described[]> = {
  'ielts_academic:task1': [
    { kind: 'bar', topic: 'technology' },
    { kind: 'table', topic: 'travel' },
    { kind: 'process', topic: 'food' },
    { kind: 'map', topic: 'cities' },
  ],
  'ielts_academic:task2': [
    { kind: 'opinion', topic: 'culture' },
    { kind: 'discussion', topic: 'cities' },
    { kind: 'problem', topic: 'transport' },
    { kind: 'advantages', topic: 'work' },
    { kind: 'two-part', topic: 'culture' },
    { kind: 'opinion', topic: 'education' },
    { kind: 'advantages', topic: 'technology' },
    { kind: 'opinion', topic: 'transport' },
  ],
  'ielts_general:task1': [
    { kind: 'formal', topic: 'education' },
    { kind: 'informal', topic: 'travel' },
    { kind: 'formal', topic: 'shopping' },
    { kind: 'semi-formal', topic: 'cities' },
  ],
  'cefr:informal_letter': [
    { kind: 'informal', topic: 'family' },
    { kind: 'informal', topic: 'education' },
    { kind: 'informal', topic: 'culture' },
  ],
  'cefr:formal_letter': [
    { kind: 'formal', topic: 'shopping' },
    { kind: 'formal', topic: 'culture' },
    { kind: 'formal', topic: 'education' },
  ],
  'cefr:essay': [
    { kind: 'discussion', topic: 'education' },
    { kind: 'opinion', topic: 'technology' },
    { kind: 'opinion', topic: 'education' },
  ],
  'cefr:article': [
    { kind: 'article', topic: 'education' },
    { kind: 'article', topic: 'travel' },
    { kind: 'article', topic: 'culture' },
  ],
};

function samples(key: string): ProseEntry[] {
  const described = SAMPLE_KINDS[key] ?? [];
  return (SAMPLE_QUESTIONS[key] ?? []).map((prompt, i) => ({ ...(described[i] ?? { kind: 'opinion', topic: 'education' }), prompt }));
}

const IELTS: readonly ExamId[] = ['ielts_academic', 'ielts_general'];

function list(exams: readonly ExamId[], task: TaskId, entries: readonly ProseEntry[]): BankQuestion[] {
  return entries.map((e, i) => ({ id: `${exams[exams.length - 1]}:${task}:${i + 1}`, exams, task, kind: e.kind, topic: e.topic, prompt: e.prompt }));
}

const task1 = ACADEMIC_TASK1.map((e) => ({ kind: e.figure.kind, topic: e.topic, prompt: e.prompt }));

export const BANK: readonly BankQuestion[] = [
  ...list(['ielts_academic'], 'task1', [...samples('ielts_academic:task1'), ...task1]),
  ...list(IELTS, 'task2', [...samples('ielts_academic:task2'), ...IELTS_TASK2]),
  ...list(['ielts_general'], 'task1', [...samples('ielts_general:task1'), ...GENERAL_TASK1]),
  ...list(['ielts_general'], 'task2', GENERAL_TASK2).map((q) => ({ ...q, id: `${q.id}:gt` })),
  ...list(['cefr'], 'informal_letter', [...samples('cefr:informal_letter'), ...CEFR_INFORMAL_LETTER]),
  ...list(['cefr'], 'formal_letter', [...samples('cefr:formal_letter'), ...CEFR_FORMAL_LETTER]),
  ...list(['cefr'], 'essay', [...samples('cefr:essay'), ...CEFR_ESSAY]),
  ...list(['cefr'], 'article', [...samples('cefr:article'), ...CEFR_ARTICLE]),
];

export interface BankFilter {
  exam: ExamId;
  task: TaskId;
  /** Null for every kind. */
  kind: QuestionKind | null;
  /** Words the student typed; matched against the topic's name in their language and the question itself. */
  search: string;
}

const fold = (text: string) => text.toLocaleLowerCase().normalize('NFKD').replace(/[\u0300-\u036f]/g, '');

/** The questions of one exam task, in bank order, narrowed by kind and by the words typed. */
export function filterBank(bank: readonly BankQuestion[], filter: BankFilter, topicName: (topic: TopicId) => string): BankQuestion[] {
  const words = fold(filter.search).split(/\s+/).filter(Boolean);
  return bank.filter((q) => {
    if (!q.exams.includes(filter.exam) || q.task !== filter.task) return false;
    if (filter.kind && q.kind !== filter.kind) return false;
    if (words.length === 0) return true;
    const haystack = fold(`${topicName(q.topic)} ${q.prompt}`);
    return words.every((w) => haystack.includes(w));
  });
}

/** The kinds that occur in an exam task, in the order of `QUESTION_KINDS` as first met in the bank. */
export function kindsOf(bank: readonly BankQuestion[], exam: ExamId, task: TaskId): QuestionKind[] {
  return [...new Set(bank.filter((q) => q.exams.includes(exam) && q.task === task).map((q) => q.kind))];
}

const promptKey = (prompt: string) => prompt.trim();

/** The prompts of the drafts written so far: a question is practised once a draft carries it. */
export function practisedPrompts(prompts: Iterable<string>): Set<string> {
  return new Set([...prompts].map(promptKey).filter(Boolean));
}

export const isPractised = (q: BankQuestion, practised: ReadonlySet<string>) => practised.has(promptKey(q.prompt));

/** A question of the list not practised yet, chosen by `random` (0 ≤ r < 1); undefined when all are practised. */
export function randomUnpractised(
  questions: readonly BankQuestion[],
  practised: ReadonlySet<string>,
  random: () => number = Math.random,
): BankQuestion | undefined {
  const fresh = questions.filter((q) => !isPractised(q, practised));
  return fresh[Math.min(fresh.length - 1, Math.floor(random() * fresh.length))];
}
