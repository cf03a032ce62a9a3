/** What the page and the checking worker say to each other. Offsets are UTF-16 code units into the block's text. */

export type Dialect = 'british' | 'american';

export interface EngineSettings {
  dialect: Dialect;
  /** The student's own words, never marked as misspelt. */
  words: readonly string[];
  /** The draft's ignored places, in the engine's own export format ('' for none). */
  ignored: string;
}

/** How a suggestion changes the text: the engine's three kinds. */
export type SuggestionKind = 'replace' | 'remove' | 'insert_after';

export interface Suggestion {
  kind: SuggestionKind;
  /** What takes the marked words' place once the kind is applied: a removal is empty, an insertion keeps the words. */
  text: string;
}

export interface Finding {
  start: number;
  end: number;
  /** The name of the rule that made it, stable across runs. */
  rule: string;
  /** The engine's category, e.g. "Spelling". */
  kind: string;
  message: string;
  problem: string;
  suggestions: Suggestion[];
}

export type EngineRequest =
  | { id: number; op: 'check'; settings: EngineSettings; texts: string[] }
  | { id: number; op: 'ignore'; settings: EngineSettings; text: string; index: number };

export type EngineReply =
  | { id: number; op: 'check'; findings: Finding[][] }
  | { id: number; op: 'ignore'; ignored: string }
  | { id: number; op: 'failed'; reason: string };
