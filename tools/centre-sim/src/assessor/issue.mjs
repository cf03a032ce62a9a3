// Candidate issues carry offsets while the rules run; the result carries only quotations, so
// each quotation is widened until its first occurrence in the text is the passage meant.

export const ISSUE_TYPES = ['grammar', 'vocabulary', 'spelling', 'punctuation', 'style', 'coherence', 'task'];

/**
 * A candidate: offsets into the text, the replacement for exactly that span, and a message key.
 * A note about the whole text (no replacement) may name other spots to stand at if its own is taken.
 */
export function candidate(start, end, { type, severity = 'minor', suggestion = '', key, vars = {}, alternatives = [] }) {
  return { start, end, type, severity, suggestion, key, vars, alternatives };
}

/** Every match of a global regex, with the group offsets (the regex needs the d flag for groups). */
export function* matches(text, regex) {
  regex.lastIndex = 0;
  for (const m of text.matchAll(regex)) yield m;
}

/** The replacement written the way the original was: Capitalised or UPPER. */
export function matchCase(original, replacement) {
  if (original.length > 1 && original === original.toUpperCase() && /\p{L}/u.test(original)) {
    return replacement.toUpperCase();
  }
  if (/^\p{Lu}/u.test(original)) return replacement.charAt(0).toUpperCase() + replacement.slice(1);
  return replacement;
}

const MAX_WIDENING = 16;

/** Widens a candidate by whole words on its line until the quotation first occurs where it stands. */
export function anchor(text, issue) {
  let { start, end } = issue;
  let left = true;
  for (let step = 0; text.indexOf(text.slice(start, end)) !== start; step++) {
    if (step >= MAX_WIDENING) return null;
    const wider = left ? { start: widenLeft(text, start), end } : { start, end: widenRight(text, end) };
    const other = left ? { start, end: widenRight(text, end) } : { start: widenLeft(text, start), end };
    const next = wider.start !== start || wider.end !== end ? wider : other;
    if (next.start === start && next.end === end) return null;
    ({ start, end } = next);
    left = !left;
  }
  const suggestion = issue.suggestion
    ? text.slice(start, issue.start) + issue.suggestion + text.slice(issue.end, end)
    : '';
  return { ...issue, start, end, suggestion };
}

function widenLeft(text, start) {
  let i = start;
  while (i > 0 && (text[i - 1] === ' ' || text[i - 1] === '\t')) i--;
  while (i > 0 && !/\s/.test(text[i - 1])) i--;
  return i;
}

function widenRight(text, end) {
  let i = end;
  while (i < text.length && (text[i] === ' ' || text[i] === '\t')) i++;
  while (i < text.length && !/\s/.test(text[i])) i++;
  return i;
}

/**
 * Places the corrections first (major before minor, then in rule order), dropping any that overlap
 * one already placed; then the notes without a replacement, each at the first of its spots still
 * free. Of those, keeps the `limit` most important and returns them in the order of the text.
 */
export function selectIssues(text, candidates, limit) {
  const anchored = candidates
    .map((issue, order) => ({ ...issue, order }))
    .flatMap((issue) => {
      const spots = [issue, ...(issue.alternatives ?? []).map((spot) => ({ ...issue, ...spot }))];
      const placed = spots.map((spot) => anchor(text, spot)).filter((spot) => spot && spot.end > spot.start && !text.slice(spot.start, spot.end).includes('\n'));
      return placed.length ? [placed] : [];
    });
  const fixesFirst = anchored.sort((a, b) => placementRank(a[0]) - placementRank(b[0]) || a[0].order - b[0].order);
  const placed = [];
  for (const spots of fixesFirst) {
    const free = spots.find((spot) => !placed.some((k) => spot.start < k.end && k.start < spot.end));
    if (free) placed.push(free);
  }
  return placed
    .sort((a, b) => importance(a) - importance(b) || a.order - b.order)
    .slice(0, limit)
    .sort((a, b) => a.start - b.start)
    .map(({ alternatives, order, ...issue }) => ({ ...issue, quote: text.slice(issue.start, issue.end) }));
}

const isNote = (issue) => !issue.suggestion;
const placementRank = (issue) => (isNote(issue) ? 2 : 0) + (issue.severity === 'major' ? 0 : 1);
const importance = (issue) => (issue.severity === 'major' ? 0 : 2) + (isNote(issue) ? 1 : 0);
