// The instant checks themselves, apart from any thread: the app's worker runs them, and so does the command-line
// checker under bench/checks, so that what is measured is what the student sees.
import { Dialect as EngineDialect, LocalLinter, SuggestionKind as EngineSuggestionKind, type Lint, type Suggestion as EngineSuggestion } from 'harper.js';
import { slimBinary } from 'harper.js/slimBinary';
import { ENGINE_RULES_OFF } from './engine-rules';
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

// Copied out and freed at once: the engine's objects live in its own memory until freed, whatever the collector does.
// The engine's spans are in UTF-16 units already, as the page counts them.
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
  lint.free();
  return out;
}

interface Named {
  rule: string;
  lint: Lint;
  start: number;
  end: number;
}

// One order for a text's lints, so that a finding's place in the list names the same lint when it is ignored: the
// same text under the same settings gives the same list.
async function engineLints(linter: LocalLinter, text: string): Promise<Named[]> {
  const out: Named[] = [];
  for (const [rule, lints] of Object.entries(await linter.organizedLints(text))) {
    for (const lint of lints) {
      const span = lint.span();
      out.push({ rule, lint, start: span.start, end: span.end });
      span.free();
    }
  }
  return out.sort((a, b) => a.start - b.start || a.end - b.end || (a.rule < b.rule ? -1 : a.rule > b.rule ? 1 : 0));
}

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
      if (settings.ignored) await linter.importIgnoredLints(settings.ignored);
    }
    applied = { ...settings, words: [...settings.words] };
    return linter;
  }

  // Texts are read with the engine's default (Markdown) reading: "ignore" hashes a place under that reading, so a
  // check under any other would never see its ignored places.
  async function check(settings: EngineSettings, texts: readonly string[]): Promise<Finding[][]> {
    const engine = await apply(settings);
    const out: Finding[][] = [];
    for (const text of texts) {
      const lints = text.trim() === '' ? [] : await engineLints(engine, text);
      out.push(lints.map(({ rule, lint }) => finding(rule, lint, text)));
    }
    return out;
  }

  async function ignore(settings: EngineSettings, text: string, index: number): Promise<string> {
    const engine = await apply(settings);
    const lints = await engineLints(engine, text);
    const chosen = lints[index]?.lint;
    // The engine takes the ignored lint over; the others are ours to free.
    for (const each of lints) if (each.lint !== chosen) each.lint.free();
    if (chosen) await engine.ignoreLint(text, chosen);
    return engine.exportIgnoredLints();
  }

  return { check, ignore };
}
