import { countWords } from './words';

export interface TextSegment {
  node: Text;
  /** Offsets of the node's text in the extracted plain text, end exclusive. */
  start: number;
  end: number;
}

const BLOCK_TAGS = new Set(['P', 'H1', 'H2', 'H3', 'BLOCKQUOTE', 'LI', 'DIV', 'UL', 'OL']);

/** Elements whose text `walkText` sets apart from its neighbours: the block tags and line breaks. */
export const TEXT_BREAKS = 'br, p, h1, h2, h3, blockquote, li, div, ul, ol';

/**
 * The one walk that turns markup into plain text. `leaveOut` names elements whose text belongs elsewhere: they
 * separate like a block but add nothing.
 */
function walkText(
  root: Node,
  inBlock: boolean,
  segments: TextSegment[] | null,
  leaveOut: ((el: Element) => boolean) | null,
): string {
  let text = '';
  // A separator is only written in front of following text, so the result never starts or ends with one.
  let pending = '';

  const walk = (parent: Node, inBlock: boolean): void => {
    for (let node = parent.firstChild; node; node = node.nextSibling) {
      if (node.nodeType === Node.TEXT_NODE) {
        // Same length as the node's text, so offsets into one are offsets into the other.
        const value = (node.nodeValue ?? '').replace(/\u00a0/g, ' ');
        if (!value || (!inBlock && !value.trim())) continue;
        if (pending && text) text += pending;
        pending = '';
        segments?.push({ node: node as Text, start: text.length, end: text.length + value.length });
        text += value;
      } else if (node.nodeType === Node.ELEMENT_NODE) {
        const tag = (node as Element).tagName.toUpperCase();
        if (tag === 'BR') {
          if (text && !pending) pending = '\n';
        } else if (BLOCK_TAGS.has(tag)) {
          if (text) pending = '\n\n';
          if (!leaveOut?.(node as Element)) walk(node, true);
          if (text) pending = '\n\n';
        } else {
          walk(node, inBlock);
        }
      }
    }
  };
  walk(root, inBlock);
  return text;
}

/** Plain text of a subtree with the place of each text node in it, so corrections can find their way back. */
export function textWithSegments(root: Node): { text: string; segments: TextSegment[] } {
  const segments: TextSegment[] = [];
  return { text: walkText(root, false, segments, null), segments };
}

/**
 * The text of one block as the plain text holds it, without the blocks nested in it (`nested` tells them), which
 * have text of their own. Line breaks and nested blocks separate words here exactly as they do in `htmlToText`.
 */
export function blockText(block: Element, nested: (el: Element) => boolean): string {
  // Most blocks hold only text and inline formatting, where the text content is already the answer.
  if (!block.querySelector(TEXT_BREAKS)) return (block.textContent ?? '').replace(/\u00a0/g, ' ');
  return walkText(block, true, null, nested);
}

// One container for every call, in a document of its own: nothing parsed into it loads or runs, and no element is made per call.
let container: HTMLElement | null = null;

export function htmlToText(html: string | null | undefined): string {
  if (!html) return '';
  container ??= document.implementation.createHTMLDocument('').createElement('div');
  container.innerHTML = html;
  const { text } = textWithSegments(container);
  container.textContent = '';
  return text.trim();
}

export function wordCountOfHtml(html: string | null | undefined): number {
  return countWords(htmlToText(html));
}

/** `blockText` with the place of each text node in it, so a check's offsets find their way back into the block. */
export function blockTextWithSegments(block: Element, nested: (el: Element) => boolean): { text: string; segments: TextSegment[] } {
  const segments: TextSegment[] = [];
  return { text: walkText(block, true, segments, nested), segments };
}
