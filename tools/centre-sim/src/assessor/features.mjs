// What the scores are made of: measurements of the text and the issues found in it.
import { OVERVIEW, POSITION } from './rules/task-fit.mjs';
import { wordsOf } from './text.mjs';

export const LINKERS = [
  'however', 'moreover', 'furthermore', 'in addition', 'firstly', 'secondly', 'finally', 'therefore',
  'as a result', 'consequently', 'for example', 'for instance', 'in conclusion', 'on the other hand',
  'in contrast', 'nevertheless', 'although', 'whereas', 'that said', 'to sum up', 'similarly', 'thus',
  'because', 'since', 'while', 'overall', 'meanwhile', 'otherwise', 'in fact', 'such as',
];
const SUBORDINATORS = /\b(?:because|although|though|while|whereas|which|who|whom|whose|if|unless|when|whenever|since|until|so that|even though|that)\b/gi;
const LEXICAL_WINDOW = 200;

/** `issues` are those placed in the text; `raw` every candidate, so a note that found no free spot still counts. */
export function measure(ctx, issues, raw = issues) {
  const { text, words, sentences, paragraphs, taskRow } = ctx;
  const lengths = sentences.map((s) => wordsOf(s.text).length).filter((n) => n > 0);
  const mean = lengths.reduce((a, b) => a + b, 0) / Math.max(1, lengths.length);
  const spread = Math.sqrt(lengths.reduce((a, n) => a + (n - mean) ** 2, 0) / Math.max(1, lengths.length));
  const window = words.slice(0, LEXICAL_WINDOW).map((w) => w.lower);
  const lower = text.toLowerCase();
  const linkers = LINKERS.filter((l) => new RegExp(String.raw`\b${l}\b`).test(lower));
  const byType = {};
  const byKey = {};
  for (const issue of issues) {
    byType[issue.type] = (byType[issue.type] ?? 0) + 1;
    byKey[issue.key] = (byKey[issue.key] ?? 0) + 1;
  }
  const per100 = (n) => (n * 100) / Math.max(1, words.length);
  return {
    count: ctx.count,
    minWords: taskRow.minWords,
    paragraphs: paragraphs.length,
    sentences: lengths.length,
    meanSentence: mean,
    sentenceSpread: spread,
    typeToken: new Set(window).size / Math.max(1, window.length),
    longWords: words.filter((w) => w.text.length >= 7).length / Math.max(1, words.length),
    linkers,
    complexity: (text.match(SUBORDINATORS) ?? []).length / Math.max(1, lengths.length),
    examples: /\b(?:for example|for instance|such as)\b/.test(lower),
    position: POSITION.test(text),
    overview: OVERVIEW.test(text),
    byType,
    byKey,
    rate: {
      grammar: per100((byType.grammar ?? 0) + (byType.punctuation ?? 0)),
      lexis: per100((byType.vocabulary ?? 0) + (byType.spelling ?? 0)),
      coherence: per100(byType.coherence ?? 0),
    },
    informal: byKey['style.informal'] ?? 0,
    taskKeys: [...new Set(raw.map((i) => i.key).filter((k) => k.startsWith('task.')))],
  };
}
