import { collatorIn } from '../../i18n/formatters';
import type { Document } from '../../library/document';
import type { Lang } from '../../i18n/languages';
import { searchForm } from '../../model/search-form';
import { recentOrder, resultValue } from '../results';

export type DraftSort = 'recent' | 'title' | 'band';
export type ExamFilter = 'all' | Document['exam'];

type Listed = Pick<Document, 'title' | 'prompt' | 'content' | 'exam' | 'updatedAt' | 'assessments'>;

/** The drafts that pass the exam filter and the search in their title, question and text. */
export function filterDrafts<T extends Listed>(documents: readonly T[], query: string, exam: ExamFilter): T[] {
  const q = searchForm(query.trim());
  return documents.filter((doc) => (exam === 'all' || doc.exam === exam) && (!q || searchedText(doc).includes(q)));
}

// A search runs at every key over every draft; a draft's searched text is made once. Drafts are never changed in
// place (an edit makes a new object), so a draft's entry stays true as long as the draft is alive.
const searchedTexts = new WeakMap<Listed, string>();

/**
 * Makes each draft's searched text, in order, until `budgetMs` has passed (always at least one draft). True while
 * some are left: the drafts screen prepares them in slices while the student looks, so the first key typed into the
 * search does not read a thousand texts at once.
 */
export function prepareSearch(documents: readonly Listed[], budgetMs: number, clock: () => number = () => performance.now()): boolean {
  const started = clock();
  let made = 0;
  for (const doc of documents) {
    if (searchedTexts.has(doc)) continue;
    if (made > 0 && clock() - started >= budgetMs) return true;
    searchedText(doc);
    made += 1;
  }
  return false;
}

function searchedText(doc: Listed): string {
  let text = searchedTexts.get(doc);
  if (text === undefined) {
    text = searchForm(`${doc.title}\n${doc.prompt}\n${searchedWords(doc.content)}`);
    searchedTexts.set(doc, text);
  }
  return text;
}

// A draft's words for the search, read from its stored content without building it into a document: a search of a
// thousand drafts stays a matter of milliseconds. Block edges and line breaks part words; inline marks do not (a
// word half in bold is one word).
const BLOCK_EDGES = /<\/?(?:p|h[1-6]|blockquote|ul|ol|li|div|br)\b[^>]*>/gi;
const TAGS = /<[^>]*>/g;
const ENTITIES = /&(?:#(\d+)|#x([\da-f]+)|([a-z]+));/gi;
const NAMED: Record<string, string> = { amp: '&', lt: '<', gt: '>', quot: '"', apos: "'", nbsp: ' ' };

function searchedWords(html: string): string {
  return html
    .replace(BLOCK_EDGES, '\n')
    .replace(TAGS, '')
    .replace(ENTITIES, (entity, decimal?: string, hex?: string, name?: string) => {
      const code = decimal !== undefined ? Number(decimal) : hex !== undefined ? parseInt(hex, 16) : undefined;
      if (code !== undefined) return code <= 0x10ffff ? String.fromCodePoint(code) : entity;
      return NAMED[name?.toLowerCase() ?? ''] ?? entity;
    })
    .replace(/\u00a0/g, ' ');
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
