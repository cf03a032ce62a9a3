// The word rule lives with the text statistics; this path stays for the modules that import it from here.
export { countWords, htmlToText, textWithSegments, wordCountOfHtml, type TextSegment } from './stats';
