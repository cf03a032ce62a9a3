export { WORD_PATTERN, countWords } from './words';
export { textWithSegments, htmlToText, wordCountOfHtml, type TextSegment } from './text';
export { excerpt } from './excerpt';
export {
  BLOCK_SELECTOR,
  EMPTY_STATS,
  blockOf,
  manuscriptBlocks,
  measureManuscript,
  paragraphCount,
  type BlockRecord,
  type EditorStats,
} from './measure';
export { readingMinutes, targetProgress, type TargetProgress, type TargetState } from './goals';
export { dayKey, streakDays, weekSeries, wordsToday, type DayWords } from './activity';
export { editorStats } from './editor-stats';
