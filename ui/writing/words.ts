const WORD = /[\p{L}\p{N}][\p{L}\p{N}'’‘\-.]*/gu;

export function countWords(text: string | null | undefined): number {
  if (!text) return 0;
  let count = 0;
  for (const _ of text.matchAll(WORD)) count++;
  return count;
}

export interface TextSegment {
  node: Text;
  start: number;
  end: number;
}

const BLOCK_TAGS = new Set(['P', 'H1', 'H2', 'H3', 'BLOCKQUOTE', 'LI', 'DIV', 'UL', 'OL']);

/** Plain text of a subtree with the place of each text node in it, so corrections can find their way back. */
export function textWithSegments(root: Node): { text: string; segments: TextSegment[] } {
  let text = '';
  let pending = '';
  const segments: TextSegment[] = [];

  const walk = (parent: Node, inBlock: boolean): void => {
    for (let node = parent.firstChild; node; node = node.nextSibling) {
      if (node.nodeType === Node.TEXT_NODE) {
        const value = (node.nodeValue ?? '').replace(/\u00a0/g, ' ');
        if (!value || (!inBlock && !value.trim())) continue;
        if (pending && text) text += pending;
        pending = '';
        segments.push({ node: node as Text, start: text.length, end: text.length + value.length });
        text += value;
      } else if (node.nodeType === Node.ELEMENT_NODE) {
        const tag = (node as Element).tagName.toUpperCase();
        if (tag === 'BR') {
          if (text && !pending) pending = '\n';
        } else if (BLOCK_TAGS.has(tag)) {
          if (text) pending = '\n\n';
          walk(node, true);
          if (text) pending = '\n\n';
        } else {
          walk(node, inBlock);
        }
      }
    }
  };
  walk(root, false);
  return { text, segments };
}

// One inert container for every call: nothing parsed into it loads or runs, and no element is made per call.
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
