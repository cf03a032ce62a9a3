// Stronger versions of the student's own sentences: the corrections applied in place, and
// pairs of very short sentences joined into one.
import { text as t } from '../i18n/index.mjs';
import { wordsOf } from './text.mjs';

const MAX_REWRITES = 3;
const SHORT_SENTENCE = 7;
const SEVERITY_WEIGHT = { major: 3, minor: 1 };
// Only these openers are lower-cased when a sentence is joined onto the one before it.
const JOINABLE_OPENERS = /^(?:It|This|That|They|He|She|We|You|There|The|These|Those|Its|Their|Our|My)\b/;

export function buildRewrites({ lang, text, sentences, issues }) {
  const fixes = sentences
    .map((sentence, index) => ({ sentence, index, inside: issues.filter((i) => i.suggestion && i.start >= sentence.start && i.end <= sentence.end) }))
    .filter(({ inside }) => inside.length > 0)
    .map(({ sentence, index, inside }) => ({
      index,
      weight: inside.reduce((sum, i) => sum + SEVERITY_WEIGHT[i.severity], 0),
      original: sentence.text,
      improved: applyAll(text, sentence, inside),
      why: t(lang, `why.${mainType(inside)}`),
    }));
  const joins = joinable(text, sentences, issues).map(({ first, second, index }) => ({
    index,
    weight: 0,
    original: text.slice(first.start, second.end),
    improved: `${first.text.slice(0, -1)}, and ${second.text.replace(JOINABLE_OPENERS, (w) => w.toLowerCase())}`,
    why: t(lang, 'why.join'),
  }));
  const chosen = [...fixes.sort((a, b) => b.weight - a.weight || a.index - b.index).slice(0, MAX_REWRITES)];
  for (const join of joins) {
    if (chosen.length >= MAX_REWRITES) break;
    chosen.push(join);
  }
  return chosen
    .filter((r) => r.improved !== r.original)
    .sort((a, b) => a.index - b.index)
    .map(({ original, improved, why }) => ({ original, improved, why }));
}

function applyAll(text, sentence, inside) {
  let result = sentence.text;
  for (const issue of [...inside].sort((a, b) => b.start - a.start)) {
    const from = issue.start - sentence.start;
    const to = issue.end - sentence.start;
    result = result.slice(0, from) + issue.suggestion + result.slice(to);
  }
  return result;
}

function mainType(inside) {
  const { type } = inside.find((i) => i.severity === 'major') ?? inside[0];
  // A task fix that has a replacement (a casual greeting) is a matter of register.
  return type === 'task' ? 'style' : type;
}

/** Neighbouring short statements, one space apart, that no correction touches. */
function joinable(text, sentences, issues) {
  const short = (s) => wordsOf(s.text).length <= SHORT_SENTENCE && s.text.endsWith('.');
  const pairs = [];
  for (let i = 0; i + 1 < sentences.length; i++) {
    const first = sentences[i];
    const second = sentences[i + 1];
    const touched = issues.some((x) => x.start < second.end && first.start < x.end);
    if (text.slice(first.end, second.start) === ' ' && short(first) && short(second) && JOINABLE_OPENERS.test(second.text) && !touched) {
      pairs.push({ first, second, index: i });
      i++;
    }
  }
  return pairs;
}
