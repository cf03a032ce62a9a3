// Coherence: how sentences and paragraphs hang together.
import { candidate, matchCase, matches } from '../issue.mjs';
import { openingOf, wordsOf } from '../text.mjs';

const CONJUNCTION_STARTS = { and: 'In addition,', but: 'However,', so: 'Therefore,', also: 'In addition,' };
const LINKER_FORMS = [
  { re: /\bin[ \t]+the[ \t]+other[ \t]+hand\b/gi, right: 'on the other hand' },
  { re: /\bon[ \t]+the[ \t]+other[ \t]+side(?=,)/gi, right: 'on the other hand' },
  { re: /\bin[ \t]+the[ \t]+conclusion(?=,)/gi, right: 'in conclusion' },
  { re: /\bat[ \t]+the[ \t]+same[ \t]+way\b/gi, right: 'in the same way' },
  { re: /\bfrom[ \t]+the[ \t]+one[ \t]+hand\b/gi, right: 'on the one hand' },
];
const LONG_ENOUGH_FOR_PARAGRAPHS = 120;
const SAME_OPENING_RUN = 3;

export function coherence({ text, formal, sentences, paragraphs, words }) {
  const found = [];
  if (formal) {
    for (const m of matches(text, /(?<=(?:^|[.!?])[ \t]*)(And|But|So|Also)\b,?(?=[ \t]+[A-Za-z])/gm)) {
      const linker = CONJUNCTION_STARTS[m[1].toLowerCase()];
      found.push(candidate(m.index, m.index + m[0].length, {
        type: 'coherence', suggestion: linker, key: 'coherence.conjunction_start', vars: { word: m[1], right: linker },
      }));
    }
  }
  for (const { re, right } of LINKER_FORMS) {
    for (const m of matches(text, re)) {
      const fixed = matchCase(m[0], right);
      found.push(candidate(m.index, m.index + m[0].length, {
        type: 'coherence', suggestion: fixed, key: 'coherence.linker_form', vars: { right: fixed },
      }));
    }
  }
  if (paragraphs.length === 1 && words.length > LONG_ENOUGH_FOR_PARAGRAPHS && sentences[0]) {
    const [first, ...alternatives] = sentences.slice(0, 3).map((s) => openingOf(s)).filter(Boolean);
    if (first) found.push(candidate(first.start, first.end, { type: 'coherence', severity: 'major', key: 'coherence.no_paragraphs', alternatives }));
  }
  let run = 0;
  for (let i = 0; i < sentences.length; i++) {
    const first = wordsOf(sentences[i].text, sentences[i].start)[0];
    const previous = i > 0 ? wordsOf(sentences[i - 1].text, sentences[i - 1].start)[0] : null;
    run = first && previous && first.lower === previous.lower ? run + 1 : 1;
    if (run === SAME_OPENING_RUN && first) {
      const opening = openingOf(sentences[i], 3);
      found.push(candidate(opening.start, opening.end, { type: 'coherence', key: 'coherence.same_opening', vars: { word: first.text } }));
    }
  }
  return found;
}
