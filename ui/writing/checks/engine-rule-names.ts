// Naming the engine's lints. harper.js 2.10's `lint()` gives a lint without the rule that made it; only
// `organizedLints()`, which hands back every one of its ~880 rules' groups on each call, names it, at about half as
// much again per paragraph and a heap that grows with it. The rules that mark nearly all learner slips each write one
// message of their own, so a lint whose kind and message are one of these is named from them, and a text with any
// other lint is asked of the engine's groups once. When harper.js gives a lint its rule's name, this can go.

import type { Lint } from 'harper.js';

interface Signature {
  rule: string;
  kind: string;
  /** The whole message, or a pattern matching all of it. */
  message: string | RegExp;
  /** The engine's priority for the rule's lints, where another rule writes the same message. */
  priority?: number;
}

// Only messages no other rule writes, or told apart by priority: "Did you mean `hassle`?" is a phrase rule's too, of
// the same kind, at a lower priority than the dictionary's.
const SIGNATURES: readonly Signature[] = [
  { rule: 'SpellCheck', kind: 'Spelling', message: /^Did you mean to spell `[^`]*` this way\?$/ },
  { rule: 'SpellCheck', kind: 'Spelling', message: /^Did you mean `[^`]*`\?$/, priority: 63 },
  { rule: 'Spaces', kind: 'Formatting', message: 'Unnecessary space at the end of the sentence.' },
  // One message or both, for a space on the wrong side of a comma.
  { rule: 'CommaFixes', kind: 'Punctuation', message: /^(Don't use a space before a comma\.|Use a space after a comma\.|Don't use a space before a comma\. Use a space after a comma\.)$/ },
  { rule: 'DiscourseMarkers', kind: 'Punctuation', message: 'Discourse markers at the beginning of a sentence should be followed by a comma.' },
  { rule: 'MergeWords', kind: 'WordChoice', message: 'It seems these words would go better together.' },
  { rule: 'SentenceCapitalization', kind: 'Capitalization', message: 'This sentence does not start with a capital letter' },
  { rule: 'CapitalizePersonalPronouns', kind: 'Capitalization', message: 'The first-person singular subject pronoun must be capitalized.' },
  { rule: 'AnA', kind: 'Miscellaneous', message: 'Incorrect indefinite article.' },
  { rule: 'MassNouns', kind: 'Agreement', message: /^`[^`]*` is a mass noun\.$/ },
  { rule: 'PronounVerbAgreement', kind: 'Agreement', message: 'The form of the verb must agree in grammatical number with the pronoun.' },
  { rule: 'RepeatedWords', kind: 'Repetition', message: 'Did you mean to repeat this word?' },
  {
    rule: 'AdjectiveDoubleDegree',
    kind: 'Redundancy',
    message: /^Using `(more|most)` and the (comparative|superlative) form of the adjective together is redundant\.$/,
  },
];

const matches = (pattern: string | RegExp, message: string) =>
  typeof pattern === 'string' ? pattern === message : pattern.test(message);

// The priority is only in the lint's serialised form, read for the few lints that need it.
function priorityOf(lint: Lint): number | null {
  const inner: unknown = (JSON.parse(lint.to_json()) as { inner?: unknown }).inner;
  const priority = typeof inner === 'object' && inner !== null ? (inner as { priority?: unknown }).priority : undefined;
  return typeof priority === 'number' ? priority : null;
}

/** The rule a lint comes from, by its kind and message, or null where only the engine's groups can say. */
export function ruleOfLint(lint: Lint): string | null {
  const kind = lint.lint_kind();
  const message = lint.message();
  const signature = SIGNATURES.find(
    (s) => s.kind === kind && matches(s.message, message) && (s.priority === undefined || s.priority === priorityOf(lint)),
  );
  return signature?.rule ?? null;
}
