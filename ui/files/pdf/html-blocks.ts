import type { StyleKey } from './fonts';
import { PALETTE } from './theme';
import type { Token } from './tokens';

export interface Block {
  kind: 'p' | 'h2' | 'quote' | 'item';
  /** "•" or "1.", "2.", … for a list item. */
  marker?: string;
  tokens: Token[];
}

export const ESSAY_SIZE = 11.5;

const BLOCK_TAGS = new Set(['P', 'H1', 'H2', 'H3', 'H4', 'H5', 'H6', 'BLOCKQUOTE', 'UL', 'OL', 'DIV', 'LI', 'TABLE']);

interface Style {
  bold: boolean;
  italic: boolean;
  underline: boolean;
}

function fontOf(style: Style): StyleKey {
  return style.bold ? 'serifBold' : style.italic ? 'serifItalic' : 'serif';
}

function collect(node: Node, style: Style, out: Token[]): void {
  if (node.nodeType === Node.TEXT_NODE) {
    const text = (node.textContent ?? '').replace(/\s+/gu, ' ');
    if (text) out.push({ text, font: fontOf(style), size: ESSAY_SIZE, color: PALETTE.ink, ...(style.underline ? { underline: true } : {}) });
    return;
  }
  if (node.nodeType !== Node.ELEMENT_NODE) return;
  const tag = (node as Element).tagName.toUpperCase();
  if (tag === 'BR') {
    out.push({ text: ' ', font: fontOf(style), size: ESSAY_SIZE, color: PALETTE.ink });
    return;
  }
  const inner: Style = {
    bold: style.bold || tag === 'STRONG' || tag === 'B',
    italic: style.italic || tag === 'EM' || tag === 'I',
    underline: style.underline || tag === 'U',
  };
  // A nested list joins its item's text; its items must not run into one word.
  const separate = BLOCK_TAGS.has(tag);
  if (separate) out.push({ text: ' ', font: 'serif', size: ESSAY_SIZE, color: PALETTE.ink });
  node.childNodes.forEach((child) => collect(child, inner, out));
  if (separate) out.push({ text: ' ', font: 'serif', size: ESSAY_SIZE, color: PALETTE.ink });
}

function tokensOf(nodes: readonly Node[]): Token[] {
  const out: Token[] = [];
  const plain: Style = { bold: false, italic: false, underline: false };
  for (const node of nodes) {
    if (node.nodeType === Node.ELEMENT_NODE) node.childNodes.forEach((child) => collect(child, plain, out));
    else collect(node, plain, out);
  }
  return out;
}

const visible = (tokens: readonly Token[]): boolean => tokens.some((token) => token.text.trim() !== '');

/** The draft's HTML as printable blocks; blocks without visible text (a structure's empty hints) are dropped. */
export function htmlBlocks(html: string): Block[] {
  const body = document.implementation.createHTMLDocument('').body;
  body.innerHTML = html;
  const blocks: Block[] = [];
  const push = (block: Block) => {
    if (visible(block.tokens)) blocks.push(block);
  };
  // Loose text and inline elements between blocks read as one paragraph.
  let loose: Node[] = [];
  const flush = () => {
    if (loose.length) {
      const tokens: Token[] = [];
      const plain: Style = { bold: false, italic: false, underline: false };
      loose.forEach((node) => collect(node, plain, tokens));
      push({ kind: 'p', tokens });
    }
    loose = [];
  };
  for (const node of Array.from(body.childNodes)) {
    const tag = node.nodeType === Node.ELEMENT_NODE ? (node as Element).tagName.toUpperCase() : '';
    if (!BLOCK_TAGS.has(tag)) {
      loose.push(node);
      continue;
    }
    flush();
    if (tag === 'UL' || tag === 'OL') {
      let n = 0;
      for (const item of Array.from((node as Element).children)) {
        if (item.tagName.toUpperCase() !== 'LI') continue;
        const tokens = tokensOf([item]);
        if (!visible(tokens)) continue;
        n += 1;
        blocks.push({ kind: 'item', marker: tag === 'OL' ? `${n}.` : '•', tokens });
      }
    } else if (tag === 'H2' || tag === 'H3') push({ kind: 'h2', tokens: tokensOf([node]) });
    else if (tag === 'BLOCKQUOTE') push({ kind: 'quote', tokens: tokensOf([node]) });
    else push({ kind: 'p', tokens: tokensOf([node]) });
  }
  flush();
  return blocks;
}
