import type { Document } from '../../library/document';
import type { Prefs } from '../../prefs/record';
import type { Lang } from '../../i18n/languages';
import { isExamId, isTaskId, tasksOf, taskSpec, type ExamId, type TaskId } from '../../model/tasks';
import type { AssessmentMode, FeedbackLanguage } from '../../centre/protocol';

export interface AssessChoices {
  mode: AssessmentMode;
  exam: ExamId;
  task: TaskId;
  feedbackLanguage: FeedbackLanguage;
}

/** The form's first choices: the preferred mode and feedback language, the draft's own exam and task. */
export function initialChoices(doc: Pick<Document, 'exam' | 'task'> | undefined, prefs: Pick<Prefs, 'defaultMode' | 'feedbackLanguage'>, lang: Lang): AssessChoices {
  const exam = doc && isExamId(doc.exam) ? doc.exam : 'ielts_academic';
  const task = doc && isTaskId(doc.task) ? doc.task : 'task2';
  return {
    mode: prefs.defaultMode === 'quick' ? 'quick' : 'full',
    exam,
    task,
    feedbackLanguage: prefs.feedbackLanguage === 'auto' ? lang : prefs.feedbackLanguage,
  };
}

/** A new exam keeps the task when it has one of that id, else takes its first. */
export function taskForExam(exam: ExamId, task: TaskId): TaskId {
  const tasks = tasksOf(exam);
  return tasks.some((row) => row.task === task) ? task : (tasks[0]?.task ?? 'free');
}

/** The least text that may be sent: three tenths of the format's minimum, never under 30 words. */
export function sendableMinimum(minWords: number): number {
  return minWords === 0 ? 30 : Math.max(30, Math.round(0.3 * minWords));
}

export type WordLine = { kind: 'plain' } | { kind: 'enough' } | { kind: 'short'; min: number };

export function wordLine(count: number, minWords: number): WordLine {
  if (minWords === 0) return { kind: 'plain' };
  return count >= minWords ? { kind: 'enough' } : { kind: 'short', min: minWords };
}

/** The length rules of the chosen format for a text of `count` words. */
export function lengthCheck(exam: string, task: string, count: number) {
  const { minWords } = taskSpec(exam, task);
  const least = sendableMinimum(minWords);
  return { minWords, least, blocked: count < least, line: wordLine(count, minWords) };
}

/** The session timer as the editor last counted it: the draft it runs for and its seconds so far. */
export interface RunningTime {
  docId: string | null;
  spent: number;
}

/** Minutes spent writing: the running timer's when it is this draft's, else the stored time; none when nothing was counted. */
export function minutesUsed(timer: RunningTime, doc: Pick<Document, 'id' | 'timeSpent'>): number | undefined {
  if (timer.docId === doc.id && timer.spent > 0) return Math.max(1, Math.round(timer.spent / 60));
  if (doc.timeSpent) return Math.max(1, Math.round(doc.timeSpent / 60));
  return undefined;
}
