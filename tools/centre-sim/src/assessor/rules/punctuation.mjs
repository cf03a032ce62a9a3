// Punctuation: comma splices before linking adverbs, commas after openers, spacing, capitals,
// doubled marks, and sentences that run on without a break.
import { candidate, matchCase, matches } from '../issue.mjs';
import { wordsOf } from '../text.mjs';

const OPENERS = 'However|Firstly|Secondly|Thirdly|Moreover|Furthermore|In addition|In conclusion|To conclude|To sum up|Finally|Therefore|Consequently|Nevertheless|For example|For instance|On the other hand|In my opinion|In my view|Overall|Additionally|Lastly|In contrast|As a result';
const SENTENCE_START = String.raw`(?<=(?:^|[.!?])[ \t]*)`;
const ABBREVIATION_BEFORE = /(?:\b(?:e\.g|i\.e|etc|vs|a\.m|p\.m|approx|no)|\b\p{L})\.[ \t]*$/iu;
const RUN_ON_WORDS = 40;
const SPLITTERS = { and: '', but: 'However, ', so: 'As a result, ', because: 'This is because ' };

export function punctuation({ text, sentences }) {
  const found = [];
  for (const m of matches(text, /\b([A-Za-z0-9]+),[ \t]+(however|therefore|moreover|furthermore|consequently|nevertheless|thus|hence)(?![ \t]*[,;.])(?=[ \t]+[a-z])/g)) {
    const before = text.slice(Math.max(0, text.lastIndexOf('.', m.index) + 1), m.index);
    if (wordsOf(before).length < 2) continue;
    found.push(candidate(m.index, m.index + m[0].length, {
      type: 'punctuation', suggestion: `${m[1]}; ${m[2]},`, key: 'punctuation.conjunctive', vars: { word: m[2] },
    }));
  }
  for (const m of matches(text, new RegExp(String.raw`${SENTENCE_START}(${OPENERS})(?=[ \t]+[A-Za-z])`, 'gm'))) {
    found.push(candidate(m.index, m.index + m[0].length, {
      type: 'punctuation', suggestion: `${m[1]},`, key: 'punctuation.intro_comma', vars: { word: m[1] },
    }));
  }
  for (const m of matches(text, /\b([A-Za-z0-9]+)[ \t]+([,;:.!?])(?![.\d])/g)) {
    found.push(candidate(m.index, m.index + m[0].length, {
      type: 'punctuation', suggestion: `${m[1]}${m[2]}`, key: 'punctuation.space_before',
    }));
  }
  for (const m of matches(text, /\b([a-z]+),([a-z]+)\b|\b([a-z]{2,})\.([A-Z][a-z]+)\b/g)) {
    const suggestion = m[1] ? `${m[1]}, ${m[2]}` : `${m[3]}. ${m[4]}`;
    found.push(candidate(m.index, m.index + m[0].length, { type: 'punctuation', suggestion, key: 'punctuation.space_after' }));
  }
  for (const m of matches(text, /(?<=(?:^|[.!?])[ \t]*)([a-z][a-z'’]*)/gm)) {
    if (ABBREVIATION_BEFORE.test(text.slice(Math.max(0, m.index - 8), m.index))) continue;
    found.push(candidate(m.index, m.index + m[0].length, {
      type: 'punctuation', suggestion: matchCase('A', m[1]), key: 'punctuation.capital',
    }));
  }
  for (const m of matches(text, /([A-Za-z]+)(,{2,}|;{2,}|:{2,}|(?<!\.)\.\.(?!\.)|[!?]{2,})/g)) {
    found.push(candidate(m.index, m.index + m[0].length, {
      type: 'punctuation', suggestion: m[1] + m[2][0], key: 'punctuation.doubled',
    }));
  }
  for (const sentence of sentences) found.push(...runOn(sentence));
  return found;
}

/** A long sentence with hardly a comma is split at the joining word nearest its middle. */
function runOn(sentence) {
  const words = wordsOf(sentence.text, sentence.start);
  const pauses = (sentence.text.match(/[,;:]/g) ?? []).length;
  if (words.length < RUN_ON_WORDS || pauses > 1) return [];
  const middle = words.length / 2;
  let best = null;
  for (let i = 8; i < words.length - 6; i++) {
    if (!(words[i].lower in SPLITTERS)) continue;
    if (!best || Math.abs(i - middle) < Math.abs(best - middle)) best = i;
  }
  if (best === null) return [];
  const before = words[best - 1];
  const joiner = words[best];
  const after = words[best + 1];
  const lead = SPLITTERS[joiner.lower];
  const next = lead || after.text === 'I' ? after.text : matchCase('A', after.text);
  const text = sentence.text;
  const offset = sentence.start;
  const quote = text.slice(before.start - offset, after.end - offset);
  if (/[,;:]/.test(quote)) return [];
  return [candidate(before.start, after.end, {
    type: 'punctuation',
    severity: 'major',
    suggestion: `${before.text}. ${lead}${next}`,
    key: 'punctuation.run_on',
    vars: { count: words.length, n: words.length },
  })];
}
