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

const linter = new LocalLinter({ binary: slimBinary, dialect: EngineDialect.British });
let applied: EngineSettings = { dialect: 'british', words: [], ignored: '' };
// The last check of each text, so that "ignore" can name the engine's own lint.
let lastLints = new Map<string, Lint[]>();

async function apply(settings: EngineSettings): Promise<void> {
  if (settings.dialect !== applied.dialect) {
    await linter.setDialect(settings.dialect === 'american' ? EngineDialect.American : EngineDialect.British);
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

function finding(lint: Lint, toUnits: ((chars: number) => number) | null): Finding {
  const span = lint.span();
  const start = toUnits ? toUnits(span.start) : span.start;
  const end = toUnits ? toUnits(span.end) : span.end;
  return {
    start,
    end,
    kind: lint.lint_kind(),
    message: lint.message(),
    problem: lint.get_problem_text(),
    suggestions: lint.suggestions().map((s) => s.get_replacement_text()),
  };
}

// Texts are read with the engine's default (Markdown) reading: "ignore" hashes a place under that reading, so a
// check under any other would never see its ignored places.
async function check(texts: string[]): Promise<Finding[][]> {
  const next = new Map<string, Lint[]>();
  const out: Finding[][] = [];
  for (const text of texts) {
    const lints = text.trim() === '' ? [] : await linter.lint(text);
    next.set(text, lints);
    const toUnits = unitOffsets(text);
    out.push(lints.map((lint) => finding(lint, toUnits)));
  }
  for (const [text, lints] of lastLints) if (!next.has(text)) for (const lint of lints) lint.free();
  lastLints = next;
  return out;
}

async function ignore(text: string, index: number): Promise<string> {
  const lints = lastLints.get(text) ?? (await linter.lint(text));
  const lint = lints[index];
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
      await apply(request.settings);
      reply =
        request.op === 'check'
          ? { id: request.id, op: 'check', findings: await check(request.texts) }
          : { id: request.id, op: 'ignore', ignored: await ignore(request.text, request.index) };
    } catch (error) {
      reply = { id: request.id, op: 'failed', reason: String(error) };
    }
    scope.postMessage(reply);
  });
};

void linter.setup();
