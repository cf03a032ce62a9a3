// The grammar engine's own worker: a module from the app's origin wrapping its in-thread linter, so the
// engine's set-up and checks never hold up the page.
import { Dialect as EngineDialect, LocalLinter, type Lint } from 'harper.js';
import { slimBinary } from 'harper.js/slimBinary';
import type { EngineReply, EngineRequest, EngineSettings, Finding } from './protocol';

// The worker's global scope, as far as this file uses it (the DOM library's types describe a window).
const scope = self as unknown as {
  onmessage: ((event: MessageEvent<EngineRequest>) => void) | null;
  postMessage(reply: EngineReply): void;
};

const engineDialect = (dialect: EngineSettings['dialect']) =>
  dialect === 'american' ? EngineDialect.American : EngineDialect.British;

// Made for the first request's dialect: building the engine's dictionary is most of its set-up, so it is built once.
let linter: LocalLinter | null = null;
let applied: EngineSettings = { dialect: 'british', words: [], ignored: '' };

async function apply(settings: EngineSettings): Promise<LocalLinter> {
  if (!linter) {
    linter = new LocalLinter({ binary: slimBinary, dialect: engineDialect(settings.dialect) });
    applied = { dialect: settings.dialect, words: [], ignored: '' };
  }
  if (settings.dialect !== applied.dialect) {
    await linter.setDialect(engineDialect(settings.dialect));
    // A new dialect is a new engine inside: words and ignored places go in again.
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

/** The engine counts characters; the page counts UTF-16 units. Identical unless the text has astral characters. */
function unitOffsets(text: string): ((chars: number) => number) | null {
  if (!/[\uD800-\uDBFF]/.test(text)) return null;
  const units: number[] = [];
  let at = 0;
  for (const ch of text) {
    units.push(at);
    at += ch.length;
  }
  units.push(at);
  return (chars) => units[Math.min(chars, units.length - 1)] ?? at;
}

// Copied out and freed at once: the engine's objects live in its own memory until freed, whatever the collector does.
function finding(lint: Lint, toUnits: ((chars: number) => number) | null): Finding {
  const span = lint.span();
  const start = toUnits ? toUnits(span.start) : span.start;
  const end = toUnits ? toUnits(span.end) : span.end;
  span.free();
  const suggestions = lint.suggestions().map((s) => {
    const text = s.get_replacement_text();
    s.free();
    return text;
  });
  const out = { start, end, kind: lint.lint_kind(), message: lint.message(), problem: lint.get_problem_text(), suggestions };
  lint.free();
  return out;
}

// Texts are read with the engine's default (Markdown) reading: "ignore" hashes a place under that reading, so a
// check under any other would never see its ignored places.
async function check(linter: LocalLinter, texts: string[]): Promise<Finding[][]> {
  const out: Finding[][] = [];
  for (const text of texts) {
    const lints = text.trim() === '' ? [] : await linter.lint(text);
    const toUnits = unitOffsets(text);
    out.push(lints.map((lint) => finding(lint, toUnits)));
  }
  return out;
}

// The text is checked again to name the engine's own lint: the same text under the same settings gives the same list.
async function ignore(linter: LocalLinter, text: string, index: number): Promise<string> {
  const lints = await linter.lint(text);
  const lint = lints[index];
  // The engine takes the ignored lint over; the others are ours to free.
  for (const each of lints) if (each !== lint) each.free();
  if (lint) await linter.ignoreLint(text, lint);
  return linter.exportIgnoredLints();
}

// One request at a time, in order: a check never sees settings half applied.
let queue: Promise<void> = Promise.resolve();

scope.onmessage = (event) => {
  const request = event.data;
  queue = queue.then(async () => {
    let reply: EngineReply;
    try {
      const linter = await apply(request.settings);
      reply =
        request.op === 'check'
          ? { id: request.id, op: 'check', findings: await check(linter, request.texts) }
          : { id: request.id, op: 'ignore', ignored: await ignore(linter, request.text, request.index) };
    } catch (error) {
      reply = { id: request.id, op: 'failed', reason: String(error) };
    }
    scope.postMessage(reply);
  });
};
