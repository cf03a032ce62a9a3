// Vocabulary: "very + adjective" where one precise word exists, and words leaned on too often.
import { candidate, matchCase, matches } from '../issue.mjs';

const PRECISE = {
  important: 'crucial', big: 'enormous', good: 'excellent', bad: 'terrible', small: 'tiny', happy: 'delighted',
  difficult: 'challenging', interesting: 'fascinating', tired: 'exhausted', sad: 'miserable', old: 'ancient',
  hungry: 'starving', clean: 'spotless', beautiful: 'stunning', quick: 'rapid', cold: 'freezing', hot: 'scorching',
  useful: 'invaluable', angry: 'furious', surprised: 'astonished', scared: 'terrified', large: 'vast',
};
const SYNONYMS = {
  important: 'significant', good: 'beneficial', bad: 'harmful', big: 'considerable', problem: 'issue',
  problems: 'issues', people: 'individuals', think: 'believe', many: 'numerous', thing: 'aspect',
  things: 'aspects', nice: 'pleasant', shows: 'demonstrates', help: 'support',
};
const REPEATED_AT = 4;
const FLAGGED_OCCURRENCE = 3;

export function vocabulary({ text, words }) {
  const found = [];
  // An article in front is taken along, so that "a very old" becomes "an ancient", not "a ancient".
  for (const m of matches(text, new RegExp(String.raw`\b(?:(an?)[ \t]+)?(very[ \t]+(${Object.keys(PRECISE).join('|')}))\b`, 'gid'))) {
    const better = PRECISE[m[3].toLowerCase()];
    const article = m[1] ? `${matchCase(m[1], /^[aeiou]/.test(better) ? 'an' : 'a')} ` : '';
    const suggestion = article ? article + better : matchCase(m[2], better);
    found.push(candidate(m.index, m.index + m[0].length, {
      type: 'vocabulary', suggestion, key: 'vocabulary.very', vars: { phrase: m[2], better },
    }));
  }
  const seen = new Map();
  for (const word of words) {
    if (!(word.lower in SYNONYMS)) continue;
    const list = seen.get(word.lower) ?? [];
    list.push(word);
    seen.set(word.lower, list);
  }
  for (const [lower, list] of seen) {
    if (list.length < REPEATED_AT) continue;
    const word = list[FLAGGED_OCCURRENCE - 1];
    const better = matchCase(word.text, SYNONYMS[lower]);
    found.push(candidate(word.start, word.end, {
      type: 'vocabulary', suggestion: better, key: 'vocabulary.repeated', vars: { word: word.text, count: list.length, n: list.length, better },
    }));
  }
  return found;
}
