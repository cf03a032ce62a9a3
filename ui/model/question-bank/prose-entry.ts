import type { QuestionKind, TopicId } from './topics';

/** A question without a figure: an essay, a letter or an article. */
export interface ProseEntry {
  kind: QuestionKind;
  topic: TopicId;
  prompt: string;
}
