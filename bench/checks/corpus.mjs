// The instant checks scored on learner sentences with gold corrections, through check-texts.mjs exactly as the app
// runs them: marks per 1,000 words, the share of marks that touch a correction, the share of corrections touched
// per kind, and marks left on a corrected version of each sentence (false alarms), with every false alarm written
// out for reading.
//   node bench/checks/corpus.mjs [--dialect british|american] [--data DIR] [--out FILE]
// The data (a development set in M2 form) is read where it lies and never copied into the repository.
import { spawn } from 'node:child_process';
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { classifyEdit, KINDS } from './edit-kinds.mjs';

const ROOT = resolve(import.meta.dirname, '../..');
const option = (name, fallback) => {
  const at = process.argv.indexOf(name);
  return at >= 0 ? process.argv[at + 1] : fallback;
};
const DATA = resolve(option('--data', process.env.LUMORA_GEC_DIR ?? join(ROOT, '../shared/data/gec-dev')));
const DIALECT = option('--dialect', 'british');
const OUT = resolve(option('--out', join(ROOT, 'build/bench/checks-corpus.txt')));

const NO_SPACE_BEFORE = new Set(['.', ',', '!', '?', ';', ':', ')', ']', '}', '%', "'s", "n't", "'re", "'ve", "'ll", "'d", "'m", "'S", "N'T", '...']);
const NO_SPACE_AFTER = new Set(['(', '[', '{', '$']);

/** A tokenised line as a learner would have typed it, with each token's place in that text. */
export function detokenize(tokens) {
  let text = '';
  const spans = [];
  let quoteOpen = false;
  tokens.forEach((token, i) => {
    const prev = tokens[i - 1];
    let space = i > 0 && !NO_SPACE_BEFORE.has(token) && !NO_SPACE_AFTER.has(prev);
    if (token === '"') {
      if (quoteOpen) space = false;
      quoteOpen = !quoteOpen;
    } else if (prev === '"' && quoteOpen) space = false;
    if (space) text += ' ';
    spans.push([text.length, text.length + token.length]);
    text += token;
  });
  return { text, spans };
}

function readM2(file) {
  const sentences = [];
  for (const block of readFileSync(file, 'utf8').split(/\n\s*\n/)) {
    const lines = block.split('\n').filter(Boolean);
    const s = lines.find((l) => l.startsWith('S '));
    if (!s) continue;
    const tokens = s.slice(2).split(' ').filter(Boolean);
    const edits = [];
    for (const line of lines) {
      if (!line.startsWith('A ')) continue;
      const [range, , correction, , , annotator] = line.slice(2).split('|||');
      const [start, end] = range.split(' ').map(Number);
      if (start < 0) continue;
      const orig = tokens.slice(start, end);
      const corr = correction === '' || correction === '-NONE-' ? [] : correction.split(' ');
      if (orig.join(' ') === corr.join(' ')) continue;
      edits.push({ start, end, annotator, kind: classifyEdit(orig, corr, tokens[start - 1]) });
    }
    sentences.push({ tokens, edits });
  }
  return sentences;
}

/** Runs check-texts.mjs over the texts, in order. */
function checkTexts(texts) {
  return new Promise((done, fail) => {
    const child = spawn(process.execPath, [join(ROOT, 'bench/checks/check-texts.mjs'), '--dialect', DIALECT], { stdio: ['pipe', 'pipe', 'inherit'] });
    let out = '';
    child.stdout.setEncoding('utf8');
    child.stdout.on('data', (chunk) => (out += chunk));
    child.on('error', fail);
    child.on('close', (code) => {
      if (code !== 0) return fail(new Error(`check-texts.mjs ended with ${code}`));
      const byId = new Map(out.split('\n').filter(Boolean).map((l) => JSON.parse(l)).map((r) => [r.id, r.findings]));
      done(texts.map((_, i) => byId.get(String(i)) ?? []));
    });
    child.stdin.end(texts.map((text, i) => JSON.stringify({ id: String(i), text })).join('\n') + '\n');
  });
}

/** The tokens a mark covers, as [first, after]; a mark on the space between two tokens is empty at the second. */
function markTokens(spans, start, end) {
  let first = -1;
  let after = -1;
  spans.forEach(([s, e], i) => {
    if (s < end && e > start) {
      if (first < 0) first = i;
      after = i + 1;
    }
  });
  if (first >= 0) return [first, after];
  const next = spans.findIndex(([s]) => s >= end);
  const at = next < 0 ? spans.length : next;
  return [at, at];
}

// A mark over more than this many tokens names no slip (a whole-sentence mark would touch every edit in it): it
// counts as touching none.
const WIDEST = 6;

function touches([first, after], edit) {
  if (after - first > WIDEST) return false;
  if (edit.start === edit.end || first === after) return first <= edit.end && after >= edit.start;
  return first < edit.end && edit.start < after;
}

const words = (tokens) => tokens.filter((t) => /[\p{L}\p{N}]/u.test(t)).length;
const pct = (a, b) => (b === 0 ? '—' : `${((100 * a) / b).toFixed(1)} %`);
const perK = (a, b) => (b === 0 ? '—' : ((1000 * a) / b).toFixed(1));

const sentences = readM2(join(DATA, 'dev.ref.m2'));
const refs = readFileSync(join(DATA, 'dev.ref0'), 'utf8').split('\n').slice(0, sentences.length).map((l) => l.split(' ').filter(Boolean));
const src = sentences.map((s) => detokenize(s.tokens));
const ref = refs.map((tokens) => ({ tokens, ...detokenize(tokens) }));
const [srcFindings, refFindings] = await Promise.all([checkTexts(src.map((s) => s.text)), checkTexts(ref.map((r) => r.text))]);

let marks = 0;
let touching = 0;
const byRule = new Map();
const rule = (name) => byRule.get(name) ?? byRule.set(name, { marks: 0, touching: 0, onRef: 0 }).get(name);
const edits = new Map(KINDS.map((k) => [k, { all: 0, touched: 0 }]));
const alarms = [];
sentences.forEach((sentence, i) => {
  const marked = srcFindings[i].map((f) => ({ f, at: markTokens(src[i].spans, f.start, f.end) }));
  for (const { f, at } of marked) {
    marks++;
    const hit = sentence.edits.some((e) => touches(at, e));
    if (hit) touching++;
    const r = rule(f.rule);
    r.marks++;
    if (hit) r.touching++;
    else alarms.push(`src ${i + 1} ${f.rule}: “${src[i].text.slice(f.start, f.end)}” — ${f.message}\n    ${src[i].text}`);
  }
  for (const e of sentence.edits) {
    const k = edits.get(e.kind);
    k.all++;
    if (marked.some(({ at }) => touches(at, e))) k.touched++;
  }
});
let refMarks = 0;
ref.forEach((r, i) => {
  for (const f of refFindings[i]) {
    refMarks++;
    rule(f.rule).onRef++;
    alarms.push(`ref0 ${i + 1} ${f.rule}: “${r.text.slice(f.start, f.end)}” — ${f.message}\n    ${r.text}`);
  }
});

const srcWords = sentences.reduce((n, s) => n + words(s.tokens), 0);
const refWords = ref.reduce((n, r) => n + words(r.tokens), 0);
const allEdits = [...edits.values()].reduce((a, k) => ({ all: a.all + k.all, touched: a.touched + k.touched }), { all: 0, touched: 0 });
const lines = [
  `dialect ${DIALECT}; ${sentences.length} sentences, ${srcWords} words; edits of all four corrections pooled`,
  `marks per 1,000 words       ${perK(marks, srcWords)} (${marks} marks)`,
  `marks touching a correction ${pct(touching, marks)}`,
  `corrections touched         ${pct(allEdits.touched, allEdits.all)} of ${allEdits.all}`,
  ...KINDS.map((k) => `  ${k.padEnd(26)}${pct(edits.get(k).touched, edits.get(k).all).padStart(8)} of ${edits.get(k).all}`),
  `marks on dev.ref0           ${perK(refMarks, refWords)} per 1,000 words (${refMarks} marks)`,
  'per rule: marks, touching a correction, marks on dev.ref0',
  ...[...byRule.entries()].sort((a, b) => b[1].marks + b[1].onRef - (a[1].marks + a[1].onRef)).map(([name, r]) => `  ${name.padEnd(32)}${String(r.marks).padStart(5)}${String(r.touching).padStart(5)}${String(r.onRef).padStart(5)}`),
];
console.log(lines.join('\n'));
mkdirSync(dirname(OUT), { recursive: true });
writeFileSync(OUT, `${lines.join('\n')}\n\nFalse alarms (marks touching no correction, and every mark on dev.ref0):\n${alarms.join('\n')}\n`);
console.log(`false alarms for reading: ${OUT}`);
