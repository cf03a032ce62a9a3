// The instant checks themselves, apart from any thread: the app's worker runs them, and so does the command-line
// checker under bench/checks, so that what is measured is what the student sees.
import { Dialect as EngineDialect, LocalLinter, SuggestionKind as EngineSuggestionKind, type Lint, type Suggestion as EngineSuggestion } from 'harper.js';
import { slimBinary } from 'harper.js/slimBinary';
import { ENGINE_RULES_OFF } from './engine-rules';
import { ruleOfLint } from './engine-rule-names';
import { LEARNER_RULES, wordsOf } from './learner-rules';
import type { EngineSettings, Finding, Suggestion, SuggestionKind } from './protocol';

const engineDialect = (dialect: EngineSettings['dialect']) =>
  dialect === 'american' ? EngineDialect.American : EngineDialect.British;

/** A suggestion as the card applies it: the text that takes the marked words' place. */
export function suggestionOf(kind: SuggestionKind, replacement: string, problem: string): Suggestion {
  if (kind === 'remove') return { kind, text: '' };
  if (kind === 'insert_after') return { kind, text: problem + replacement };
  return { kind, text: replacement };
}

const KIND_OF: Record<EngineSuggestionKind, SuggestionKind> = {
  [EngineSuggestionKind.Replace]: 'replace',
  [EngineSuggestionKind.Remove]: 'remove',
  [EngineSuggestionKind.InsertAfter]: 'insert_after',
};

// Copied out; the engine's objects live in its own memory until freed, whatever the collector does, so the caller
// frees each lint once it knows whether it is to be ignored. The spans are in UTF-16 units already, as the page counts.
function finding(rule: string, lint: Lint, text: string): Finding {
  const span = lint.span();
  const { start, end } = span;
  span.free();
  const problem = text.slice(start, end);
  const suggestions = lint.suggestions().map((s: EngineSuggestion) => {
    const out = suggestionOf(KIND_OF[s.kind()] ?? 'replace', s.get_replacement_text(), problem);
    s.free();
    return out;
  });
  const out = { start, end, rule, kind: lint.lint_kind(), message: lint.message(), problem, suggestions };
  return out;
}

interface Named {
  rule: string;
  lint: Lint;
  start: number;
  end: number;
}

// The place and words a lint is known by when the engine's groups name it.
const lintKey = (start: number, end: number, lint: Lint) => `${start}:${end}:${lint.lint_kind()}:${lint.message()}`;

// Each lint's rule from the engine's groups: a second pass over the text, taken only when a lint's message does not
// name its rule (see engine-rule-names).
async function rulesFromGroups(linter: LocalLinter, text: string): Promise<Map<string, string>> {
  const out = new Map<string, string>();
  for (const [rule, lints] of Object.entries(await linter.organizedLints(text))) {
    for (const lint of lints) {
      const span = lint.span();
      out.set(lintKey(span.start, span.end, lint), rule);
      span.free();
      lint.free();
    }
  }
  return out;
}

// One order for a text's lints, so that a finding's place in the list names the same lint when it is ignored: the
// same text under the same settings gives the same list.
async function engineLints(linter: LocalLinter, text: string): Promise<Named[]> {
  const out: Named[] = [];
  for (const lint of await linter.lint(text)) {
    const span = lint.span();
    out.push({ rule: ruleOfLint(lint) ?? '', lint, start: span.start, end: span.end });
    span.free();
  }
  if (out.some((n) => n.rule === '')) {
    const rules = await rulesFromGroups(linter, text);
    // A lint the groups do not hold (the two passes have always agreed) is known by its kind.
    for (const n of out) if (n.rule === '') n.rule = rules.get(lintKey(n.start, n.end, n.lint)) ?? n.lint.lint_kind();
  }
  return out.sort((a, b) => a.start - b.start || a.end - b.end || (a.rule < b.rule ? -1 : a.rule > b.rule ? 1 : 0));
}

/** Our own rules' findings in a text, in text order. */
export function learnerFindings(text: string): Finding[] {
  const words = wordsOf(text);
  const out: Finding[] = [];
  for (const rule of LEARNER_RULES) {
    for (const match of rule.find(words, text)) {
      out.push({ ...match, rule: rule.name, kind: rule.kind, message: rule.message, problem: text.slice(match.start, match.end) });
    }
  }
  return out.sort((a, b) => a.start - b.start || a.end - b.end);
}

const overlap = (a: { start: number; end: number }, b: { start: number; end: number }) => a.start < b.end && b.start < a.end;

/** One mark per place: where ours and the engine's speak of the same words, ours shows, being aimed at learners. */
function merged(engine: readonly Entry[], own: readonly Finding[]): Entry[] {
  const kept: Finding[] = [];
  for (const f of own) if (!kept.some((k) => overlap(k, f))) kept.push(f);
  return [...engine.filter((e) => !kept.some((k) => overlap(k, e.finding))), ...kept.map((finding) => ({ finding, lint: null }))].sort(
    (a, b) => a.finding.start - b.finding.start || a.finding.end - b.finding.end,
  );
}

interface Entry {
  finding: Finding;
  /** The engine's lint for an engine finding, to ignore it by; null for ours. */
  lint: Lint | null;
}

// A draft's ignored places are the engine's export, then on a line of its own the places of our rules ignored.
function splitIgnored(ignored: string): { engine: string; own: string[] } {
  const cut = ignored.indexOf('\n');
  if (cut < 0) return { engine: ignored, own: [] };
  let own: unknown;
  try {
    own = JSON.parse(ignored.slice(cut + 1));
  } catch {
    own = [];
  }
  return { engine: ignored.slice(0, cut), own: Array.isArray(own) ? own.filter((k): k is string => typeof k === 'string') : [] };
}

// An ignored place of ours: the rule and the words around it, so that the same slip elsewhere is still marked.
const ownPlace = (f: Finding, text: string) => `${f.rule}|${text.slice(Math.max(0, f.start - 24), f.end + 24)}`;

export interface Checker {
  /** Each text's findings, in text order. */
  check(settings: EngineSettings, texts: readonly string[]): Promise<Finding[][]>;
  /** Ignores the `index`th finding of `text`; the draft's new ignore list in the engine's export format. */
  ignore(settings: EngineSettings, text: string, index: number): Promise<string>;
}

/** The checks, with the engine made for the first call's dialect: building its dictionary is most of its set-up. */
export function createChecker(): Checker {
  let linter: LocalLinter | null = null;
  let applied: EngineSettings = { dialect: 'british', words: [], ignored: '' };

  async function apply(settings: EngineSettings): Promise<LocalLinter> {
    if (!linter) {
      linter = new LocalLinter({ binary: slimBinary, dialect: engineDialect(settings.dialect) });
      await linter.setLintConfig(ENGINE_RULES_OFF);
      applied = { dialect: settings.dialect, words: [], ignored: '' };
    }
    if (settings.dialect !== applied.dialect) {
      await linter.setDialect(engineDialect(settings.dialect));
      // A new dialect is a new engine inside: its rule set, words and ignored places go in again.
      await linter.setLintConfig(ENGINE_RULES_OFF);
      applied = { dialect: settings.dialect, words: [], ignored: '' };
    }
    if (settings.words.join('\n') !== applied.words.join('\n')) {
      await linter.clearWords();
      if (settings.words.length > 0) await linter.importWords([...settings.words]);
    }
    if (settings.ignored !== applied.ignored) {
      await linter.clearIgnoredLints();
      const { engine } = splitIgnored(settings.ignored);
      if (engine) await linter.importIgnoredLints(engine);
    }
    applied = { ...settings, words: [...settings.words] };
    return linter;
  }

  // Texts are read with the engine's default (Markdown) reading: "ignore" hashes a place under that reading, so a
  // check under any other would never see its ignored places.
  async function entries(settings: EngineSettings, text: string): Promise<Entry[]> {
    const engine = await apply(settings);
    if (text.trim() === '') return [];
    const lints = (await engineLints(engine, text)).map(({ rule, lint }) => ({ finding: finding(rule, lint, text), lint }));
    const ignoredOwn = new Set(splitIgnored(settings.ignored).own);
    const list = merged(lints, learnerFindings(text).filter((f) => !ignoredOwn.has(ownPlace(f, text))));
    for (const e of lints) if (!list.includes(e)) e.lint.free();
    return list;
  }

  async function check(settings: EngineSettings, texts: readonly string[]): Promise<Finding[][]> {
    const out: Finding[][] = [];
    for (const text of texts) {
      const list = await entries(settings, text);
      for (const e of list) e.lint?.free();
      out.push(list.map((e) => e.finding));
    }
    return out;
  }

  async function ignore(settings: EngineSettings, text: string, index: number): Promise<string> {
    const engine = await apply(settings);
    const list = await entries(settings, text);
    const chosen = list[index];
    // The engine takes the ignored lint over; the others are ours to free.
    for (const each of list) if (each !== chosen) each.lint?.free();
    const { own } = splitIgnored(settings.ignored);
    if (chosen?.lint) await engine.ignoreLint(text, chosen.lint);
    else if (chosen) own.push(ownPlace(chosen.finding, text));
    const exported = await engine.exportIgnoredLints();
    return own.length > 0 ? `${exported}\n${JSON.stringify(own)}` : exported;
  }

  return { check, ignore };
}
