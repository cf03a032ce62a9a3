// Students type the ASCII apostrophe for the letters of oʻ, gʻ and the tutuq belgisi, and older texts carry quotation
// marks in their place: in a search they are all one sign.
const APOSTROPHES = /[\u02bb\u02bc\u2018\u2019'`]/g;

/**
 * A text as a search compares it: the apostrophes above set aside, and case unless it is kept. Every character keeps its place (one
 * whose lower case is longer, as İ, stays as it is), so a match's offsets are offsets in the text itself.
 */
export function searchForm(text: string, { keepCase = false }: { keepCase?: boolean } = {}): string {
  if (keepCase) return text.replace(APOSTROPHES, "'");
  let lower = text.toLowerCase();
  if (lower.length !== text.length) lower = text.replace(/[\s\S]/gu, (ch) => (ch.toLowerCase().length === ch.length ? ch.toLowerCase() : ch));
  return lower.replace(APOSTROPHES, "'");
}
