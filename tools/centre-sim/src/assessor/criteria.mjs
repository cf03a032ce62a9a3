// The exam's criteria, each with a score, a summary, what works and what to improve.
import { quotedList, text } from '../i18n/index.mjs';
import { outOfTen } from './scores.mjs';

const LAYOUTS = {
  ielts: (task) => [
    { key: task === 'task1' ? 'task_achievement' : 'task_response', group: 'task' },
    { key: 'coherence_cohesion', group: 'coherence' },
    { key: 'lexical_resource', group: 'lexical' },
    { key: 'grammatical_range_accuracy', group: 'grammar' },
  ],
  cefr: () => [
    { key: 'task_fulfilment', group: 'task' },
    { key: 'organisation', group: 'coherence' },
    { key: 'vocabulary', group: 'lexical' },
    { key: 'grammar', group: 'grammar' },
  ],
  free: () => [
    { key: 'clarity', group: 'clarity' },
    { key: 'structure', group: 'coherence' },
    { key: 'vocabulary', group: 'lexical' },
    { key: 'grammar', group: 'grammar' },
  ],
};
const MAX_POINTS = 3;

export function scaleOf(exam) {
  if (exam === 'cefr') return 'cefr';
  return exam === 'free' ? 'free' : 'ielts';
}

export function criteriaLayout(exam, task) {
  return LAYOUTS[scaleOf(exam)](task);
}

export function tier(band) {
  if (band >= 7) return 'high';
  return band >= 5 ? 'mid' : 'low';
}

export function buildCriteria({ lang, exam, task, bands, features, issues, taskRow }) {
  const ielts = scaleOf(exam) === 'ielts';
  return criteriaLayout(exam, task).map(({ key, group }) => {
    const band = bands[group];
    const points = POINTS[group]({ f: features, issues, taskRow, band });
    return {
      key,
      name: text(lang, `criteria.${key}`),
      score: ielts ? band : outOfTen(band),
      max: ielts ? 9 : 10,
      summary: text(lang, `summary.criterion.${group}.${tier(band)}`),
      strengths: points.strengths.slice(0, MAX_POINTS).map(([k, vars]) => text(lang, `strength.${group}.${k}`, withLists(lang, vars))),
      improvements: points.improvements.slice(0, MAX_POINTS).map(([k, vars]) => text(lang, `improve.${group}.${k}`, withLists(lang, vars))),
    };
  });
}

function withLists(lang, vars = {}) {
  return Object.fromEntries(Object.entries(vars).map(([k, v]) => [k, Array.isArray(v) ? quotedList(lang, v) : v]));
}

const has = (f, ...keys) => keys.some((k) => (f.byKey[k] ?? 0) > 0 || f.taskKeys.includes(k));
const hasPrefix = (f, prefix) => Object.keys(f.byKey).some((k) => k.startsWith(prefix));
const quotesOf = (issues, pick) => [...new Set(issues.filter(pick).map((i) => i.vars.wrong ?? i.vars.word ?? i.quote))].slice(0, 5);

/** Each group's points as [key, vars] pairs, most telling first; a fallback keeps "to improve" from being empty below the top. */
const POINTS = {
  task: ({ f, taskRow, band }) => {
    const strengths = [];
    const improvements = [];
    if (taskRow.minWords > 0 && f.count >= taskRow.minWords) strengths.push(['length', { count: f.count, min: taskRow.minWords, n: f.count }]);
    if (taskRow.minWords === 0 && f.count >= 150) strengths.push(['length_free', { count: f.count, n: f.count }]);
    if (taskRow.kind === 'essay' && f.position) strengths.push(['position']);
    if (taskRow.kind === 'report' && f.overview) strengths.push(['overview']);
    if (taskRow.kind === 'letter' && !has(f, 'task.no_greeting', 'task.no_signoff', 'task.casual_greeting')) strengths.push(['letter_frame']);
    if (taskRow.kind === 'article' && !has(f, 'task.no_title')) strengths.push(['title']);
    if (f.examples) strengths.push(['examples']);
    if (!has(f, 'task.off_topic')) strengths.push(['relevant']);
    if (has(f, 'task.under_length')) improvements.push(['length', { count: f.count, min: taskRow.minWords, n: taskRow.minWords }]);
    if (has(f, 'task.no_position')) improvements.push(['position']);
    if (has(f, 'task.no_overview')) improvements.push(['overview']);
    if (has(f, 'task.no_greeting', 'task.no_signoff', 'task.casual_greeting')) improvements.push(['letter_frame']);
    if (has(f, 'task.no_title')) improvements.push(['title']);
    if (has(f, 'task.off_topic')) improvements.push(['relevance']);
    if (!f.examples && (taskRow.kind === 'essay' || taskRow.kind === 'article')) improvements.push(['examples']);
    if (improvements.length === 0 && band < 9) improvements.push(['develop']);
    return { strengths, improvements };
  },
  coherence: ({ f, band }) => {
    const strengths = [];
    const improvements = [];
    if (f.paragraphs >= 3) strengths.push(['paragraphs', { n: f.paragraphs }]);
    if (f.linkers.length >= 3) strengths.push(['linkers', { list: f.linkers.slice(0, 3) }]);
    if (!f.byType.coherence && f.meanSentence >= 10 && f.meanSentence <= 30) strengths.push(['flow']);
    if (f.paragraphs < 3) improvements.push(['paragraphs']);
    if (f.linkers.length < 3) improvements.push(['linkers']);
    if (has(f, 'coherence.same_opening')) improvements.push(['openings']);
    if (has(f, 'coherence.conjunction_start')) improvements.push(['conjunctions']);
    if (has(f, 'punctuation.run_on')) improvements.push(['run_on']);
    if (improvements.length === 0 && band < 9) improvements.push(['reference']);
    return { strengths, improvements };
  },
  lexical: ({ f, issues, band }) => {
    const strengths = [];
    const improvements = [];
    if (f.typeToken >= 0.5) strengths.push(['range']);
    if (f.longWords >= 0.2) strengths.push(['precise']);
    if (!f.byType.spelling) strengths.push(['spelling']);
    if (f.byType.spelling) improvements.push(['spelling', { list: quotesOf(issues, (i) => i.type === 'spelling') }]);
    const repeated = issues.find((i) => i.key === 'vocabulary.repeated');
    if (repeated) improvements.push(['repetition', { word: repeated.vars.word }]);
    if (has(f, 'style.informal', 'style.informal_vague', 'style.contraction')) {
      improvements.push(['informal', { list: quotesOf(issues, (i) => i.type === 'style') }]);
    }
    if (has(f, 'vocabulary.very')) improvements.push(['very']);
    if (has(f, 'vocabulary.then_than')) improvements.push(['word_choice']);
    if (improvements.length === 0 && band < 9) improvements.push(['range']);
    return { strengths, improvements };
  },
  grammar: ({ f, band }) => {
    const strengths = [];
    const improvements = [];
    if (f.complexity >= 0.3) strengths.push(['complex']);
    if (f.rate.grammar < 0.8) strengths.push(['accurate']);
    if (f.sentenceSpread >= 6) strengths.push(['variety']);
    if (has(f, 'grammar.agreement_singular', 'grammar.agreement_plural', 'grammar.there_are')) improvements.push(['agreement']);
    if (hasPrefix(f, 'grammar.article_')) improvements.push(['articles']);
    if (hasPrefix(f, 'grammar.preposition')) improvements.push(['prepositions']);
    if (has(f, 'grammar.double_comparative', 'grammar.double_superlative', 'grammar.modal_to', 'grammar.base_form', 'grammar.uncountable', 'grammar.one_of_plural')) {
      improvements.push(['forms']);
    }
    if (f.complexity < 0.3) improvements.push(['complex']);
    if (f.byType.punctuation) improvements.push(['punctuation']);
    if (improvements.length === 0 && band < 9) improvements.push(['range']);
    return { strengths, improvements };
  },
  clarity: ({ f, band }) => {
    const strengths = [];
    const improvements = [];
    if (f.meanSentence >= 10 && f.meanSentence <= 25) strengths.push(['readable']);
    if (f.count >= 150) strengths.push(['length', { count: f.count, n: f.count }]);
    if (has(f, 'punctuation.run_on') || f.meanSentence > 25) improvements.push(['sentences']);
    if (f.count < 80) improvements.push(['length', { count: f.count, n: f.count }]);
    if (improvements.length === 0 && band < 9) improvements.push(['sentences']);
    return { strengths, improvements };
  },
};
