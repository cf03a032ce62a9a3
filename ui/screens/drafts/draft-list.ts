import { collatorIn } from '../../i18n/formatters';
import type { Document } from '../../library/document';
import type { Lang } from '../../i18n/languages';
import { searchForm } from '../../model/search-form';
import { recentOrder, resultValue } from '../results';

export type DraftSort = 'recent' | 'title' | 'band';
export type ExamFilter = 'all' | Document['exam'];

type Listed = Pick<Document, 'title' | 'prompt' | 'exam' | 'updatedAt' | 'assessments'>;

/** The drafts that pass the exam filter and the search in their title and question. */
export function filterDrafts<T extends Listed>(documents: readonly T[], query: string, exam: ExamFilter): T[] {
  const q = searchForm(query.trim());
  return documents.filter((doc) => (exam === 'all' || doc.exam === exam) && (!q || searchedText(doc).includes(q)));
}

// A search runs at every key over every draft; a draft's searched text is made once. Drafts are never changed in
// place (an edit makes a new object), so a draft's entry stays true as long as the draft is alive.
const searchedTexts = new WeakMap<Listed, string>();

function searchedText(doc: Listed): string {
  let text = searchedTexts.get(doc);
  if (text === undefined) {
    text = searchForm(`${doc.title} ${doc.prompt}`);
    searchedTexts.set(doc, text);
  }
  return text;
}

/** Sorting is stable: drafts that compare equal keep their library order. */
export function sortDrafts<T extends Listed>(documents: readonly T[], sort: DraftSort, lang: Lang): T[] {
  if (sort === 'recent') return recentOrder(documents);
  if (sort === 'title') {
    const collator = collatorIn(lang);
    return [...documents].sort((a, b) => collator.compare(a.title, b.title));
  }
  const values = new Map(documents.map((doc) => [doc, resultValue(doc)]));
  return [...documents].sort((a, b) => (values.get(b) ?? -1) - (values.get(a) ?? -1));
}
