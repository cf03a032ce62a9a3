import type { LintConfig } from 'harper.js';

/**
 * The engine's rules switched off for learners, each for what it did on learner essays with gold corrections
 * (bench/checks/corpus): a rule that marks correct English, or hides or misnames the real slip, costs a learner more
 * than it gives.
 */
export const ENGINE_RULES_OFF: LintConfig = {
  // Marks a whole sentence over 40 words, and the one-mark-per-place rule then hides every other mark in it.
  LongSentences: false,
  // British English does not ask for the serial comma, and its suggestion landed on the list's words.
  OxfordComma: false,
  // Closes open compounds that are right as two words ("school teachers", "far away").
  CompoundNouns: false,
  // "and also" is sound English; a mark on it tells a learner something is wrong when nothing is.
  AvoidAndAlso: false,
  // Splits a misspelt word into two ("belive" as "be live", "advices" as "ad vices"); the spell check names it
  // rightly once this is off.
  SplitWords: false,
  // Asks for "to" after a verb that ends a clause ("the things I learned will help", "what he wants will").
  MissingTo: false,
  // Marks correct sentences without saying what to add ("The weather is pleasant today.").
  MissingPreposition: false,
  // Joins prefixes British English writes with a hyphen ("non-stop").
  DisjointPrefixes: false,
  // Style advice, not a slip: "very good" and "would have never" are sound English.
  Excellent: false,
  WouldNeverHave: false,
};
