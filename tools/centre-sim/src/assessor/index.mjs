// The centre's assessor: a pure function from an assessment request to a complete result.
// Everything is derived from the request, so the same text always gets the same result.
import { plural, text as t } from '../i18n/index.mjs';
import { findTask, isFormal } from '../tasks.mjs';
import { buildCriteria, criteriaLayout, scaleOf, tier } from './criteria.mjs';
import { measure } from './features.mjs';
import { selectIssues } from './issue.mjs';
import { buildNextSteps } from './next-steps.mjs';
import { buildRewrites } from './rewrites.mjs';
import { findCandidates } from './rules/index.mjs';
import { cefrLevel, groupBands, ieltsOverall, nextLevel, percentScore } from './scores.mjs';
import { countWords, paragraphsOf, sentencesOf, wordsOf } from './text.mjs';

export const MODELS = { full: 'lumora-examiner-2-1', quick: 'lumora-swift-1-4' };
const ISSUE_LIMIT = { full: 40, quick: 8 };

export function assess(request) {
  const { exam, task, mode, feedback_language: lang } = request;
  const taskRow = findTask(exam, task);
  const essay = request.text;
  const ctx = {
    text: essay,
    taskRow,
    prompt: request.prompt ?? '',
    formal: isFormal(request),
    words: wordsOf(essay),
    sentences: sentencesOf(essay),
    paragraphs: paragraphsOf(essay),
    count: countWords(essay),
  };
  const candidates = findCandidates(ctx);
  const all = selectIssues(essay, candidates, Infinity);
  const features = measure(ctx, all, candidates);
  const bands = groupBands(features, taskRow);
  const shown = selectIssues(essay, all, ISSUE_LIMIT[mode]);
  const layout = criteriaLayout(exam, task);
  const overall = buildOverall({ lang, exam, mode, bands, layout, issueCount: shown.length });

  const result = {
    mode,
    model: MODELS[mode],
    overall: overall.record,
    word_count: { count: ctx.count, minimum: taskRow.minWords, ok: ctx.count >= taskRow.minWords },
    issues: shown.map((issue) => ({
      quote: issue.quote,
      type: issue.type,
      severity: issue.severity,
      suggestion: issue.suggestion,
      explanation: t(lang, `issue.${issue.key}`, issue.vars),
    })),
  };
  if (mode === 'quick') return result;
  // A full assessment names its task; a quick check leaves it to the app, as terse centres do.
  return {
    exam,
    task,
    ...result,
    criteria: buildCriteria({ lang, exam, task, bands, features, issues: all, taskRow }),
    rewrites: buildRewrites({ lang, text: essay, sentences: ctx.sentences, issues: shown }),
    next_steps: buildNextSteps({ lang, features, issues: all, taskRow }),
    band_up: bandUp({ lang, overall, bands, layout }),
  };
}

function buildOverall({ lang, exam, mode, bands, layout, issueCount }) {
  const marks = layout.map((c) => bands[c.group]);
  const scale = scaleOf(exam);
  const full = mode === 'full';
  let record;
  let level = 'mid';
  if (scale === 'ielts') {
    const band = ieltsOverall(marks);
    level = tier(band);
    record = { scale: 'ielts_band', band, score: band, ...(full && { label: t(lang, `bands.${Math.floor(band)}`) }) };
  } else {
    const score = percentScore(marks);
    level = score >= 75 ? 'high' : score >= 50 ? 'mid' : 'low';
    record = scale === 'cefr'
      ? { scale: 'cefr', level: cefrLevel(score), score, ...(full && { label: t(lang, `levels.${cefrLevel(score)}`) }) }
      : { scale: 'score', score };
  }
  const parts = full ? [t(lang, `summary.overall.${level}`)] : [t(lang, 'summary.quick'), t(lang, `summary.overall.${level}`)];
  if (full) parts.push(...strongestAndWeakest(lang, bands, layout));
  parts.push(issueCount > 0 ? plural(lang, 'summary.corrections', issueCount) : t(lang, 'summary.clean'));
  return { record: { ...record, summary: parts.join(' ') }, level };
}

function strongestAndWeakest(lang, bands, layout) {
  const best = layout.reduce((a, b) => (bands[b.group] > bands[a.group] ? b : a));
  const weakest = layout.reduce((a, b) => (bands[b.group] < bands[a.group] ? b : a));
  if (bands[best.group] === bands[weakest.group]) return [];
  const name = (c) => t(lang, `criteria.${c.key}`);
  return [t(lang, 'summary.best', { name: name(best) }), t(lang, 'summary.focus', { name: name(weakest) })];
}

function bandUp({ lang, overall, bands, layout }) {
  const weakest = layout.reduce((a, b) => (bands[b.group] < bands[a.group] ? b : a)).group;
  const focus = t(lang, `focus.${weakest}`);
  const record = overall.record;
  if (record.scale === 'ielts_band') return record.band >= 9 ? null : { target: record.band + 0.5, focus };
  if (record.scale === 'cefr') {
    const next = nextLevel(record.level);
    return next ? { target: next.level, focus } : null;
  }
  // Free writing has no exam scale: the next ten points, as text.
  const target = Math.min(100, Math.floor(record.score / 10) * 10 + 10);
  return record.score >= 100 ? null : { target: String(target), focus };
}
