// Plain-text measures of an essay, all with offsets into the original text so that every
// quotation the assessor makes is a slice of what the student sent.

// The interface's word rule: the figures the centre reports must agree with the app's.
const COUNTED_WORD = /[\p{L}\p{N}][\p{L}\p{N}'’‘\-.]*/gu;
// Words for analysis: no trailing full stops, apostrophes and hyphens only inside.
const WORD = /[\p{L}\p{N}]+(?:['’‘-][\p{L}\p{N}]+)*/gu;
// A full stop after these (or after a lone letter, as in e.g. or J. Smith) does not end a sentence.
const ABBREVIATIONS = /(?:\b(?:etc|vs|mr|mrs|ms|dr|prof|st|approx)|(?:^|[^\p{L}])\p{L})\.$/iu;

export function countWords(text) {
  let count = 0;
  for (const _ of text.matchAll(COUNTED_WORD)) count++;
  return count;
}

export function wordsOf(text, offset = 0) {
  return [...text.matchAll(WORD)].map((m) => ({
    text: m[0],
    lower: m[0].toLowerCase(),
    start: offset + m.index,
    end: offset + m.index + m[0].length,
  }));
}

/** Blocks separated by a blank line, as the interface builds the text it sends. */
export function paragraphsOf(text) {
  const result = [];
  const re = /[^\n]*(?:\n(?![ \t]*\n)[^\n]*)*/g;
  for (const m of text.matchAll(re)) {
    if (!m[0].trim()) continue;
    const lead = m[0].length - m[0].trimStart().length;
    const body = m[0].trim();
    result.push({ text: body, start: m.index + lead, end: m.index + lead + body.length });
  }
  return result;
}

/** Sentences inside lines: a line break always ends one (greetings, sign-offs, titles). */
export function sentencesOf(text) {
  const result = [];
  const lineRe = /[^\n]+/g;
  for (const line of text.matchAll(lineRe)) {
    const pieceRe = /[^.!?]*(?:[.!?]+["'”’)]*|$)/g;
    let pending = null;
    for (const piece of line[0].matchAll(pieceRe)) {
      if (!piece[0]) continue;
      const start = line.index + piece.index;
      const end = start + piece[0].length;
      if (pending) pending.end = end;
      else pending = { start, end };
      if (ABBREVIATIONS.test(piece[0].trimEnd())) continue;
      pushTrimmed(result, text, pending);
      pending = null;
    }
    if (pending) pushTrimmed(result, text, pending);
  }
  return result;
}

function pushTrimmed(result, text, { start, end }) {
  const raw = text.slice(start, end);
  const lead = raw.length - raw.trimStart().length;
  const body = raw.trim();
  if (!/[\p{L}\p{N}]/u.test(body)) return;
  result.push({ text: body, start: start + lead, end: start + lead + body.length });
}

/** Where a sentence's first few words end, without running past a comma. */
export function openingOf(sentence, maxWords = 6) {
  const words = wordsOf(sentence.text, sentence.start);
  const limit = words[Math.min(maxWords, words.length) - 1];
  if (!limit) return null;
  const comma = sentence.text.indexOf(',');
  const commaAt = comma > 0 ? sentence.start + comma : Infinity;
  const last = words.filter((w) => w.end <= Math.min(limit.end, commaAt)).pop() ?? limit;
  return { start: sentence.start, end: last.end };
}
