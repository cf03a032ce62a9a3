import type { Document } from '../../library/document';
import { recentOrder, resultValue } from '../results';

export type DraftSort = 'recent' | 'title' | 'band';
export type ExamFilter = 'all' | Document['exam'];

type Listed = Pick<Document, 'title' | 'prompt' | 'exam' | 'updatedAt' | 'assessments'>;

/** The drafts that pass the exam filter and the search in their title and question. */
export function filterDrafts<T extends Listed>(documents: readonly T[], query: string, exam: ExamFilter): T[] {
  const q = query.trim().toLowerCase();
  return documents.filter(
    (doc) => (exam === 'all' || doc.exam === exam) && (!q || `${doc.title} ${doc.prompt}`.toLowerCase().includes(q)),
  );
}

const collator = new Intl.Collator();

/** Sorting is stable: drafts that compare equal keep their library order. */
export function sortDrafts<T extends Listed>(documents: readonly T[], sort: DraftSort): T[] {
  if (sort === 'recent') return recentOrder(documents);
  if (sort === 'title') return [...documents].sort((a, b) => collator.compare(a.title, b.title));
  const values = new Map(documents.map((doc) => [doc, resultValue(doc)]));
  return [...documents].sort((a, b) => (values.get(b) ?? -1) - (values.get(a) ?? -1));
}
