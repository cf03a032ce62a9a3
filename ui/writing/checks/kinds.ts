import type { IssueType } from '../../model/result';
import type { Messages } from '../../i18n/messages';
import type { Finding } from './protocol';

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

type RuleTexts = Messages['checks']['rules'];

/** An engine message as text: it writes words in code-style backticks, shown as the word in quotes. */
export function plainMessage(message: string): string {
  return message.replace(/`([^`]*)`/g, '“$1”');
}

export interface CheckExplanation {
  text: string;
  /** A one-line example in the interface language, or '' for a message only the engine explains. */
  example: string;
}

/**
 * What the card and the Feedback tab say about a finding: the interface language's explanation where the rule has
 * one, the engine's own English message otherwise.
 */
export function checkExplanation(
  finding: Pick<Finding, 'rule' | 'message' | 'problem'>,
  texts: RuleTexts,
  fill: (text: string, values: Record<string, string>) => string,
): CheckExplanation {
  const own = Object.hasOwn(texts, finding.rule) ? texts[finding.rule as keyof RuleTexts] : undefined;
  if (own) return { text: fill(own.text, { word: finding.problem }), example: own.example };
  return { text: plainMessage(finding.message), example: '' };
}
