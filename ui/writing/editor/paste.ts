import { clipboardBlocks } from './clipboard-html';

/** What a paste brings: its blocks, and whether the first continues the paragraph at the caret. */
export interface Pasted {
  blocks: Element[];
  joins: boolean;
}

/**
 * What a paste inserts. HTML (a word processor's or a web page's) keeps its paragraphs, lists and formatting; plain
 * text starts a paragraph at every line break, which is how word processors put paragraphs on the clipboard. Blank
 * lines make no empty paragraphs. Null when there is nothing to insert.
 */
export function pastedContent(text: string, html: string, into: Document): Pasted | null {
  const fromHtml = html.trim() === '' ? [] : clipboardBlocks(html, into);
  if (fromHtml.length > 0) return { blocks: fromHtml, joins: true };
  // Word writes a line break inside a paragraph as a vertical tab; other programs as the Unicode separators.
  const lines = text.replace(/\r\n?|[\v\u2028\u2029]/g, '\n').split('\n');
  const blocks = lines
    .map((line) => line.trim())
    .filter((line) => line !== '')
    .map((line) => {
      const p = into.createElement('p');
      p.textContent = line;
      return p;
    });
  if (blocks.length === 0) return null;
  // A single line is typed where the caret is, spaces kept; a line break before the first line starts it anew.
  if (blocks.length === 1 && lines.length === 1) blocks[0]!.textContent = text;
  return { blocks, joins: (lines[0] ?? '').trim() !== '' };
}
