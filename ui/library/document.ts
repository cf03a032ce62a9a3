import { examTaskFromType, isExamId, isTaskId, taskSpec, type ExamId, type TaskId } from '../model/tasks';
import { wordCountOfHtml } from '../model/text';
import type { Assessment } from '../model/result';
import { normaliseAssessments } from '../model/stored';
import { cleanContent } from './clean-content';
import { boundedJson, epochMs, isRecord, safeCount } from '../store/lenient';

/** An assessment request in flight; its shape belongs to the centre protocol. */
export type PendingRequest = Record<string, unknown>;

export interface Document {
  id: string;
  title: string;
  exam: ExamId;
  task: TaskId;
  prompt: string;
  content: string;
  notes: string;
  target: number;
  timerMinutes: number;
  timeSpent: number;
  words: number;
  createdAt: number;
  updatedAt: number;
  templateId?: string;
  filePath?: string;
  /** The linked file as last read or written (the host's version of it): a different file there is never overwritten. */
  fileVersion?: string;
  assessments: Assessment[];
  pending: PendingRequest | null;
  checks?: Record<string, boolean>;
  /** Set only when true: the draft is written as in the test, without help on screen. */
  examConditions?: true;
  /** The places whose instant check the student ignored, in the checking engine's own export format. */
  ignoredChecks?: string;
}

export const UNTITLED = 'Untitled';

/** Reads one stored document leniently; null when it has no string id or content. */
export function normaliseDocument(value: unknown, now: number = Date.now()): Document | null {
  if (!isRecord(value) || typeof value.id !== 'string' || typeof value.content !== 'string') return null;
  const mapped = examTaskFromType(value.type);
  const exam = isExamId(value.exam) ? value.exam : mapped.exam;
  const task = isTaskId(value.task) ? value.task : mapped.task;
  const taskRow = taskSpec(exam, task);
  const updatedAt = epochMs(value.updatedAt) || now;
  // Stored content is outside input as much as a file's: what the editor cannot hold is taken out.
  const content = cleanContent(value.content);
  const doc: Document = {
    id: value.id,
    title: typeof value.title === 'string' && value.title.trim() !== '' ? value.title : UNTITLED,
    exam,
    task,
    prompt: typeof value.prompt === 'string' ? value.prompt : '',
    content,
    notes: typeof value.notes === 'string' ? value.notes : '',
    target: safeCount(value.target) ?? taskRow.minWords,
    timerMinutes: safeCount(value.timerMinutes) ?? taskRow.minutes,
    timeSpent: safeCount(value.timeSpent) ?? 0,
    words: safeCount(value.words) ?? wordCountOfHtml(content),
    createdAt: epochMs(value.createdAt) || updatedAt,
    updatedAt,
    assessments: normaliseAssessments(value.assessments),
    pending: isRecord(value.pending) ? boundedJson(value.pending) : null,
  };
  if (typeof value.templateId === 'string') doc.templateId = value.templateId;
  if (typeof value.filePath === 'string') doc.filePath = value.filePath;
  if (doc.filePath !== undefined && typeof value.fileVersion === 'string') doc.fileVersion = value.fileVersion;
  if (isRecord(value.checks)) doc.checks = value.checks as Record<string, boolean>;
  if (value.examConditions === true) doc.examConditions = true;
  if (typeof value.ignoredChecks === 'string') doc.ignoredChecks = value.ignoredChecks;
  return doc;
}

/** The stored form: fields in their fixed order, absent optional fields left out. */
export function storedDocument(doc: Document, omit: ReadonlyArray<'filePath' | 'pending'> = []): Record<string, unknown> {
  const out: Record<string, unknown> = {
    id: doc.id,
    title: doc.title,
    exam: doc.exam,
    task: doc.task,
    prompt: doc.prompt,
    content: doc.content,
    notes: doc.notes,
    target: doc.target,
    timerMinutes: doc.timerMinutes,
    timeSpent: doc.timeSpent,
    words: doc.words,
    createdAt: doc.createdAt,
    updatedAt: doc.updatedAt,
  };
  if (doc.templateId !== undefined) out.templateId = doc.templateId;
  if (doc.filePath !== undefined && !omit.includes('filePath')) {
    out.filePath = doc.filePath;
    if (doc.fileVersion !== undefined) out.fileVersion = doc.fileVersion;
  }
  out.assessments = doc.assessments;
  if (!omit.includes('pending')) out.pending = doc.pending;
  if (doc.checks !== undefined) out.checks = doc.checks;
  if (doc.examConditions === true) out.examConditions = true;
  if (doc.ignoredChecks !== undefined) out.ignoredChecks = doc.ignoredChecks;
  return out;
}

export function newDraftId(now: number = Date.now()): string {
  return `draft-${now.toString(36)}-${Math.random().toString(36).slice(2, 7)}`;
}
