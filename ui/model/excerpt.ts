import { htmlToText } from './text';

/** One line of a document's text, cut before the word that would cross `max` UTF-16 units. */
export function excerpt(html: string | null | undefined, max = 220): string {
  const line = htmlToText(html).replace(/\s+/g, ' ').trim();
  if (line.length <= max) return line;
  const cut = line.slice(0, max);
  // Drop the last run of whitespace and what follows, even when the cut fell at a word's end: the word may be whole by chance only.
  const lastSpace = cut.search(/\s\S*$/);
  return `${lastSpace < 0 ? cut : cut.slice(0, lastSpace)}…`;
}
