import { scoreText } from '../model/score-text';
import type { AssessmentResult } from '../model/result';
import type { Document } from '../library/document';
import { isRecord } from '../store/lenient';

export type ResultView = Pick<AssessmentResult, 'mode' | 'overall'>;

function resultOf(assessment: unknown): ResultView | null {
  if (!isRecord(assessment) || !isRecord(assessment.result) || !isRecord(assessment.result.overall)) return null;
  return assessment.result as unknown as ResultView;
}

/** The result of the newest assessment, or null. */
export function latestResult(doc: Pick<Document, 'assessments'>): ResultView | null {
  return resultOf(doc.assessments[0]);
}

/** The value the "Best result" sort compares: a CEFR result's 0–100 score counts as it stands. */
export function resultValue(doc: Pick<Document, 'assessments'>): number {
  const result = latestResult(doc);
  return result ? (scoreText(result.overall).value ?? -1) : -1;
}

export interface BandPoint {
  time: number;
  value: number;
}

/** Every band-scale result of every draft with a readable time, oldest first, the last eight. */
export function bandResults(documents: readonly Pick<Document, 'assessments'>[]): BandPoint[] {
  const points: BandPoint[] = [];
  for (const doc of documents) {
    for (const assessment of doc.assessments) {
      const result = resultOf(assessment);
      if (!result || result.overall.scale !== 'ielts_band') continue;
      const time = Date.parse(String((assessment as { createdAt?: unknown }).createdAt ?? ''));
      const value = scoreText(result.overall).value;
      if (Number.isNaN(time) || value === null || Number.isNaN(value)) continue;
      points.push({ time, value });
    }
  }
  return points.sort((a, b) => a.time - b.time).slice(-8);
}

export function assessmentCount(documents: readonly Pick<Document, 'assessments'>[]): number {
  return documents.reduce((sum, doc) => sum + doc.assessments.length, 0);
}

/** Documents newest-edited first; equal times keep the library's order. */
export function recentOrder<T extends Pick<Document, 'updatedAt'>>(documents: readonly T[]): T[] {
  return [...documents].sort((a, b) => b.updatedAt - a.updatedAt);
}
