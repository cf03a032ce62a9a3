import { countWords } from './words';
import { normaliseResult, type Assessment } from './result';
import { boundedJson, isRecord, safeCount } from '../store/lenient';

const textOr = (value: unknown, fallback: string): string => (typeof value === 'string' ? value : fallback);

/** One stored assessment read back: its result normalised again, missing fields given defaults; null when unusable. */
export function normaliseAssessment(value: unknown): Assessment | null {
  if (!isRecord(value) || typeof value.id !== 'string' || value.id === '') return null;
  const result = normaliseResult(value.result);
  if (!result) return null;
  const text = textOr(value.text, '');
  // Fields this reader does not know are kept as stored, their numbers bounded; the result is read on its own.
  const { result: _stored, ...kept } = value;
  const assessment: Assessment = {
    ...boundedJson(kept),
    id: value.id,
    clientRef: textOr(value.clientRef, ''),
    createdAt: textOr(value.createdAt, result.created_at),
    mode: value.mode === 'quick' || value.mode === 'full' ? value.mode : result.mode,
    exam: textOr(value.exam, result.exam ?? ''),
    task: textOr(value.task, result.task ?? ''),
    feedbackLanguage: textOr(value.feedbackLanguage, ''),
    text,
    wordCount: (typeof value.wordCount === 'number' ? safeCount(value.wordCount) : undefined) ?? countWords(text),
    result,
  };
  if (Array.isArray(value.applied)) {
    assessment.applied = value.applied.filter((n): n is number => Number.isSafeInteger(n) && (n as number) >= 0);
  } else {
    delete assessment.applied;
  }
  return assessment;
}

/** A document's stored assessments: entries without an id or a usable result are dropped one by one. */
export function normaliseAssessments(value: unknown): Assessment[] {
  if (!Array.isArray(value)) return [];
  return value.map(normaliseAssessment).filter((entry): entry is Assessment => entry !== null);
}
