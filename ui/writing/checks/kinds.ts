import type { IssueType } from '../../assessment/result';
import type { Messages } from '../../i18n/messages';

/** The issue types an instant check can have: the centre's, less the two only a reader can judge. */
export const CHECK_TYPES = ['spelling', 'grammar', 'vocabulary', 'punctuation', 'style'] as const satisfies readonly IssueType[];
export type CheckType = (typeof CHECK_TYPES)[number];

const TYPE_OF_KIND: Record<string, CheckType> = {
  Spelling: 'spelling',
  Typo: 'spelling',
  Agreement: 'grammar',
  Grammar: 'grammar',
  WordOrder: 'grammar',
  BoundaryError: 'grammar',
  Nonstandard: 'grammar',
  WordChoice: 'vocabulary',
  Enhancement: 'vocabulary',
  Malapropism: 'vocabulary',
  Eggcorn: 'vocabulary',
  Punctuation: 'punctuation',
  Capitalization: 'punctuation',
  Formatting: 'punctuation',
};

export function checkType(kind: string): CheckType {
  return TYPE_OF_KIND[kind] ?? 'style';
}

export const isSpelling = (kind: string): boolean => checkType(kind) === 'spelling';

type CheckTexts = Messages['checks']['engine'];

// The engine's messages that have a text of our own; `word` is the part inside backticks, when there is one.
const KNOWN: readonly [RegExp, keyof CheckTexts][] = [
  [/^Incorrect indefinite article\.?$/, 'article'],
  [/^Did you mean to repeat this word\?$/, 'repeated'],
  [/^Did you mean to spell `([^`]+)` this way\?$/, 'spelling'],
  [/^This sentence does not start with a capital letter\.?$/, 'capital'],
  [/^The form of the verb must agree in grammatical number with the (pronoun|subject)\.?$/, 'agreement'],
];

/** An engine message as text: it writes words in code-style backticks, shown as the word in quotes. */
export function plainMessage(message: string): string {
  return message.replace(/`([^`]*)`/g, '“$1”');
}

/** The card's text for an engine message: ours where the message is a known kind, the engine's as given otherwise. */
export function checkMessage(message: string, texts: CheckTexts, fill: (text: string, values: Record<string, string>) => string): string {
  for (const [pattern, key] of KNOWN) {
    const match = pattern.exec(message.trim());
    if (match) return fill(texts[key], { word: key === 'spelling' ? (match[1] ?? '') : '' });
  }
  return plainMessage(message);
}
