/** A word starts with a letter or number of any script and runs on through letters, numbers, apostrophes, hyphens and full stops. */
export const WORD_PATTERN = /[\p{L}\p{N}][\p{L}\p{N}'’‘\-.]*/gu;

export function countWords(text: string | null | undefined): number {
  if (!text) return 0;
  // Counting through `lastIndex` spares building a match array per word: the editor counts every block each frame.
  const pattern = WORD_PATTERN;
  pattern.lastIndex = 0;
  let count = 0;
  while (pattern.test(text)) count++;
  pattern.lastIndex = 0;
  return count;
}
