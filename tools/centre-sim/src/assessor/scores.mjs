// Four marks on the 0–9 band scale (task, coherence, lexis, grammar), from which every exam's
// criteria and overall result are derived.

const clamp = (n, lo = 1, hi = 9) => Math.max(lo, Math.min(hi, n));
const MISSING_PART = ['task.no_position', 'task.no_overview', 'task.no_greeting', 'task.no_signoff', 'task.no_title'];

export function groupBands(f, taskRow) {
  const bands = {
    task: taskBand(f, taskRow),
    coherence: coherenceBand(f, taskRow),
    lexical: lexicalBand(f),
    grammar: grammarBand(f),
    clarity: clarityBand(f),
  };
  if (taskRow.minWords > 0 && f.count < taskRow.minWords / 2) {
    for (const key of Object.keys(bands)) bands[key] = Math.min(bands[key], 5);
  }
  return bands;
}

// Each mark is built from continuous measures and rounded at the end, so criteria differ the way
// the texts do rather than moving in whole steps together.
const ramp = (value, from, per, cap) => Math.max(0, Math.min(cap, (value - from) / per));

function taskBand(f, taskRow) {
  let b = 5;
  if (f.count >= taskRow.minWords) b += 1;
  else if (f.count >= taskRow.minWords * 0.75) b -= 0.5;
  else if (f.count >= taskRow.minWords * 0.5) b -= 1.5;
  else b -= 2.5;
  b += f.taskKeys.some((k) => MISSING_PART.includes(k)) ? -1 : 0.5;
  if (f.paragraphs >= 3) b += 0.5;
  if (f.examples || taskRow.kind === 'letter') b += 0.5;
  if (f.taskKeys.includes('task.off_topic')) b -= 2;
  return clamp(Math.round(b));
}

function coherenceBand(f, taskRow) {
  const target = taskRow.kind === 'essay' || taskRow.kind === 'article' ? 4 : 3;
  let b = 2.5;
  if (f.paragraphs >= target) b += 2;
  else if (f.paragraphs >= 2) b += 1;
  b += f.linkers.length === 0 ? -1 : ramp(f.linkers.length, 0, 3, 2);
  if (f.meanSentence >= 10 && f.meanSentence <= 30) b += 0.5;
  b -= 1.5 * f.rate.coherence;
  b -= Math.min(1, 0.5 * (f.byKey['punctuation.run_on'] ?? 0));
  return clamp(Math.round(b));
}

function lexicalBand(f) {
  let b = 3.5 + ramp(f.longWords, 0.12, 0.07, 2.5) + ramp(f.typeToken, 0.4, 0.12, 2);
  b -= Math.min(3, 0.8 * f.rate.lexis);
  if (f.informal >= 3) b -= 0.5;
  return clamp(Math.round(b));
}

function grammarBand(f) {
  let b = 3.5 + ramp(f.complexity, 0, 0.35, 2) + ramp(f.sentenceSpread, 3, 3, 1);
  b += Math.max(-1.5, 1.5 - 0.9 * f.rate.grammar);
  return clamp(Math.round(b));
}

function clarityBand(f) {
  let b = 5;
  if (f.meanSentence >= 10 && f.meanSentence <= 25) b += 2;
  if (f.count >= 100) b += 1;
  b -= Math.min(2, f.byKey['punctuation.run_on'] ?? 0);
  if (f.rate.grammar >= 2) b -= 1;
  return clamp(Math.round(b));
}

/** The IELTS overall: the mean of the criteria, .25 and .75 rounding up to the next half band. */
export function ieltsOverall(bands) {
  const mean = bands.reduce((a, b) => a + b, 0) / bands.length;
  const whole = Math.floor(mean);
  const part = mean - whole;
  if (part < 0.25) return whole;
  return part < 0.75 ? whole + 0.5 : whole + 1;
}

/** A 0–100 score from marks on the band scale. */
export function percentScore(bands) {
  return Math.round((bands.reduce((a, b) => a + b, 0) / (bands.length * 9)) * 100);
}

export const CEFR_CUTS = [
  { level: 'C2', from: 90 }, { level: 'C1', from: 75 }, { level: 'B2', from: 60 },
  { level: 'B1', from: 42 }, { level: 'A2', from: 25 }, { level: 'A1', from: 0 },
];

export function cefrLevel(score) {
  return CEFR_CUTS.find((cut) => score >= cut.from).level;
}

/** The level above, or null at the top. */
export function nextLevel(level) {
  const i = CEFR_CUTS.findIndex((cut) => cut.level === level);
  return i > 0 ? CEFR_CUTS[i - 1] : null;
}

/** A mark on the band scale as a criterion score out of ten. */
export function outOfTen(band) {
  return Math.round((band * 10) / 9);
}
