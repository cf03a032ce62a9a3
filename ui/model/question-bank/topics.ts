/** What a bank question is about; the names are interface text, in the catalogues under `bank.topics`. */
export const TOPIC_IDS = [
  'education',
  'technology',
  'environment',
  'energy',
  'health',
  'work',
  'transport',
  'travel',
  'cities',
  'food',
  'media',
  'sport',
  'shopping',
  'family',
  'money',
  'culture',
] as const;

export type TopicId = (typeof TOPIC_IDS)[number];

/** The kind of question within its task: a figure's kind, an essay's or a letter's type. */
export const QUESTION_KINDS = [
  'line',
  'bar',
  'pie',
  'table',
  'process',
  'map',
  'opinion',
  'discussion',
  'advantages',
  'problem',
  'two-part',
  'formal',
  'semi-formal',
  'informal',
  'article',
] as const;

export type QuestionKind = (typeof QUESTION_KINDS)[number];
