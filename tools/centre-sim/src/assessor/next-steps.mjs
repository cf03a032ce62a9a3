// A short plan: the most useful practice for what this text showed, then another timed attempt.
import { quotedList, text } from '../i18n/index.mjs';

const MAX_STEPS = 4;

export function buildNextSteps({ lang, features: f, issues, taskRow }) {
  const has = (...keys) => keys.some((k) => (f.byKey[k] ?? 0) > 0 || f.taskKeys.includes(k));
  const prefixed = (prefix) => Object.keys(f.byKey).some((k) => k.startsWith(prefix));
  const misspelt = [...new Set(issues.filter((i) => i.key === 'spelling.word' || i.key === 'spelling.lifes').map((i) => i.vars.right ?? i.suggestion))];
  const candidates = [
    [has('task.under_length'), 'length', { min: taskRow.minWords, n: taskRow.minWords }],
    [has('task.no_position'), 'position'],
    [has('task.no_overview'), 'overview'],
    [has('task.no_greeting', 'task.no_signoff', 'task.casual_greeting'), 'letter'],
    [has('task.no_title'), 'title'],
    [misspelt.length > 0, 'spelling', { list: quotedList(lang, misspelt.slice(0, 5)) }],
    [has('grammar.agreement_singular', 'grammar.agreement_plural', 'grammar.there_are'), 'agreement'],
    [prefixed('grammar.article_'), 'articles'],
    [prefixed('grammar.preposition'), 'prepositions'],
    [f.paragraphs < 3, 'paragraphs'],
    [f.linkers.length < 3, 'linkers'],
    [has('vocabulary.repeated', 'vocabulary.very'), 'vocabulary'],
    [has('style.contraction', 'style.informal', 'style.informal_vague'), 'register'],
    [has('punctuation.run_on', 'punctuation.conjunctive', 'punctuation.capital', 'punctuation.intro_comma'), 'punctuation'],
    [f.complexity < 0.3, 'complex'],
    [!f.examples && (taskRow.kind === 'essay' || taskRow.kind === 'article'), 'examples'],
  ];
  const picked = candidates.filter(([when]) => when).slice(0, MAX_STEPS);
  // Even a clean text gets something to practise besides another attempt.
  if (picked.length === 0) picked.push([true, 'complex']);
  const steps = picked.map(([, key, vars]) => text(lang, `next.${key}`, vars));
  steps.push(taskRow.minutes > 0 ? text(lang, 'next.timed', { minutes: taskRow.minutes, n: taskRow.minutes }) : text(lang, 'next.timed_free'));
  return steps;
}
