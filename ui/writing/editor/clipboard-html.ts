import { cleanContent } from '../../library/clean-content';

const BLOCKS = new Set(['P', 'H2', 'H3', 'BLOCKQUOTE', 'UL', 'OL']);
const BLOCK_SELECTOR = 'p, h2, h3, blockquote, ul, ol';
// Blocks of a web page or a word processor that the content has no element for: each stays a paragraph of its own
// rather than running into the text beside it.
const AS_PARAGRAPH = new Set([
  'ARTICLE', 'SECTION', 'HEADER', 'FOOTER', 'MAIN', 'NAV', 'ASIDE', 'FIGURE', 'FIGCAPTION', 'ADDRESS', 'PRE', 'DT', 'DD',
  'TABLE', 'THEAD', 'TBODY', 'TFOOT', 'TR', 'CAPTION', 'DETAILS', 'SUMMARY', 'CENTER', 'FIELDSET', 'LEGEND',
]);
const HEADINGS: Record<string, string> = { H1: 'h2', H4: 'h3', H5: 'h3', H6: 'h3' };
const BOLD = /font-weight\s*:\s*(bold|bolder|[6-9]00)\b/i;
const NOT_BOLD = /font-weight\s*:\s*(normal|[1-4]00)\b/i;
const ITALIC = /font-style\s*:\s*italic\b/i;
const UNDERLINE = /text-decoration(-line)?\s*:[^;]*\bunderline\b/i;
const STRUCK = /text-decoration(-line)?\s*:[^;]*\bline-through\b/i;
// Word writes a list item as a paragraph in a list style, its number or bullet as text of its own. WebKitGTK hands
// the page Word's HTML with the styles it computed in place of Word's own (2.50): there only the class is left, and
// the marker is the paragraph's first text.
const WORD_LIST = /mso-list\s*:\s*(l\d+)/i;
const WORD_LIST_CLASS = /^MsoListParagraph(CxSp(First|Middle|Last))?$/i;
const WORD_MARKER = /mso-list\s*:\s*ignore/i;
const MARKER_TEXT = /^[\s\u00a0]*(?:[·•◦▪■□○●o§*\-–—]|\(?(?:\d{1,3}|[a-z]|[ivxlc]{1,6})[.)])[\s\u00a0]+/i;
const NUMBERED = /^\s*\(?(\d+|[a-z]|[ivxlc]+)[.)]/i;

function rename(el: Element, tag: string): Element {
  const renamed = el.ownerDocument.createElement(tag);
  for (const { name, value } of [...el.attributes]) renamed.setAttribute(name, value);
  while (el.firstChild) renamed.append(el.firstChild);
  el.replaceWith(renamed);
  return renamed;
}

function unwrapNode(el: Element): void {
  while (el.firstChild) el.before(el.firstChild);
  el.remove();
}

function wrapChildren(el: Element, tag: string): void {
  const inner = el.ownerDocument.createElement(tag);
  while (el.firstChild) inner.append(el.firstChild);
  el.append(inner);
}

/** Takes out Word's list markers and returns the marker text, for whether the list is numbered. */
function takeWordMarker(item: Element): string {
  let marker = '';
  for (const span of [...item.querySelectorAll('[style]')]) {
    if (!WORD_MARKER.test(span.getAttribute('style') ?? '')) continue;
    marker += span.textContent ?? '';
    span.remove();
  }
  // Older Word puts the marker between the conditional comments `[if !supportLists]` and `[endif]`.
  const walker = item.ownerDocument.createTreeWalker(item, NodeFilter.SHOW_COMMENT);
  const opening: Comment[] = [];
  for (let node = walker.nextNode(); node; node = walker.nextNode()) {
    if (/^\[if !supportLists\]/.test((node as Comment).data)) opening.push(node as Comment);
  }
  for (const start of opening) {
    let node = start.nextSibling;
    while (node && !(node.nodeType === Node.COMMENT_NODE && /^\[endif\]/.test((node as Comment).data))) {
      const next = node.nextSibling;
      marker += node.textContent ?? '';
      node.remove();
      node = next;
    }
  }
  if (marker === '') marker = takeLeadingText(item, MARKER_TEXT);
  return marker;
}

/** Takes the text `pattern` finds at the start of `el` out of it, across its first text nodes; answers it. */
function takeLeadingText(el: Element, pattern: RegExp): string {
  const found = pattern.exec(el.textContent ?? '')?.[0] ?? '';
  let left = found.length;
  const walker = el.ownerDocument.createTreeWalker(el, NodeFilter.SHOW_TEXT);
  for (let node = walker.nextNode() as Text | null; node && left > 0; node = walker.nextNode() as Text | null) {
    const taken = Math.min(left, node.data.length);
    node.data = node.data.slice(taken);
    left -= taken;
  }
  return found;
}

/** Word's list paragraphs as lists: each run of them in one of Word's lists, one after another, is one list. */
function wordLists(body: HTMLElement): void {
  let list: Element | null = null;
  let listId: string | undefined;
  for (const item of body.querySelectorAll('p')) {
    const id = WORD_LIST.exec(item.getAttribute('style') ?? '')?.[1];
    const kind = WORD_LIST_CLASS.exec(item.getAttribute('class') ?? '');
    if (!id && !kind) continue;
    const marker = takeWordMarker(item);
    const tag = NUMBERED.test(marker.replace(/\u00a0/g, ' ')) ? 'OL' : 'UL';
    let previous = item.previousSibling;
    while (previous && previous.nodeType !== Node.ELEMENT_NODE && (previous.textContent ?? '').trim() === '') previous = previous.previousSibling;
    // A one-item list, or the first of a list, begins anew even straight after another list.
    const begins = kind !== null && (kind[1] === undefined || /first/i.test(kind[2] ?? ''));
    if (!list || previous !== list || id !== listId || list.tagName !== tag || begins) {
      listId = id;
      list = item.ownerDocument.createElement(tag.toLowerCase());
      item.before(list);
    }
    list.append(rename(item, 'li'));
  }
}

/** Formatting that word processors and pages give as styles, as the elements the content keeps. */
function stylesAsElements(body: HTMLElement): void {
  for (const el of [...body.querySelectorAll('[style]')]) {
    const style = el.getAttribute('style') ?? '';
    const tag = el.tagName;
    // Google Docs wraps the whole copy in a B that is not bold.
    if ((tag === 'B' || tag === 'STRONG') && NOT_BOLD.test(style)) {
      unwrapNode(el);
      continue;
    }
    if (BOLD.test(style) && tag !== 'B' && tag !== 'STRONG' && !/^H\d$/.test(tag)) wrapChildren(el, 'b');
    if (ITALIC.test(style) && tag !== 'I' && tag !== 'EM') wrapChildren(el, 'i');
    if (UNDERLINE.test(style) && tag !== 'U') wrapChildren(el, 'u');
    if (STRUCK.test(style) && tag !== 'S') wrapChildren(el, 's');
  }
}

function blocksAsContent(body: HTMLElement): void {
  for (const el of [...body.querySelectorAll('*')]) {
    const heading = HEADINGS[el.tagName];
    if (heading) rename(el, heading);
    else if (AS_PARAGRAPH.has(el.tagName)) rename(el, 'div');
    // A table's cells keep a space between them.
    else if (el.tagName === 'TD' || el.tagName === 'TH') el.append(' ');
  }
}

function dropComments(body: HTMLElement): void {
  const walker = body.ownerDocument.createTreeWalker(body, NodeFilter.SHOW_COMMENT);
  const comments: Node[] = [];
  for (let node = walker.nextNode(); node; node = walker.nextNode()) comments.push(node);
  for (const node of comments) node.parentNode?.removeChild(node);
}

/** White space as the page showed it: the line breaks of the markup's source are not the text's. */
function collapseSpaces(root: Element): void {
  const walker = root.ownerDocument.createTreeWalker(root, NodeFilter.SHOW_TEXT);
  for (let node = walker.nextNode(); node; node = walker.nextNode()) {
    const text = node as Text;
    const collapsed = text.data.replace(/[ \t\r\n\f]+/g, ' ');
    if (collapsed !== text.data) text.data = collapsed;
  }
}

function trimEdges(block: Element): void {
  const walker = block.ownerDocument.createTreeWalker(block, NodeFilter.SHOW_TEXT);
  const texts: Text[] = [];
  for (let node = walker.nextNode(); node; node = walker.nextNode()) texts.push(node as Text);
  const first = texts[0];
  const lastText = texts[texts.length - 1];
  if (first) first.data = first.data.replace(/^ +/, '');
  if (lastText) lastText.data = lastText.data.replace(/ +$/, '');
}

const hasText = (el: Element): boolean => (el.textContent ?? '').trim() !== '';

/** A list item holds its words, not paragraphs: the paragraphs inside one are joined by line breaks. */
function flattenItem(item: Element): void {
  const inner = [...item.children].filter((child) => child.tagName === 'P' || child.tagName === 'H2' || child.tagName === 'H3' || child.tagName === 'BLOCKQUOTE');
  inner.forEach((block, i) => {
    if (i > 0) block.before(item.ownerDocument.createElement('br'));
    unwrapNode(block);
  });
}

/** The content's blocks in order, none inside another but a list's items; text between blocks becomes a block. */
function flatten(parent: Element, runTag: string, out: Element[]): void {
  let run: Element | null = null;
  for (const child of [...parent.childNodes]) {
    if (child.nodeType === Node.ELEMENT_NODE && BLOCKS.has((child as Element).tagName)) {
      const block = child as Element;
      run = null;
      if (block.tagName === 'UL' || block.tagName === 'OL') {
        for (const item of block.querySelectorAll('li')) flattenItem(item);
        for (const node of [...block.childNodes]) if (node.nodeType === Node.TEXT_NODE) node.remove();
        out.push(block);
      } else if (block.querySelector(BLOCK_SELECTOR)) {
        flatten(block, block.tagName.toLowerCase(), out);
      } else {
        out.push(block);
      }
    } else if (child.nodeType === Node.ELEMENT_NODE && (child as Element).tagName === 'BR') {
      // A line break between blocks, as Google Docs writes one, is no paragraph of its own.
      if (run) run = null;
    } else if (child.nodeType === Node.TEXT_NODE || child.nodeType === Node.ELEMENT_NODE) {
      if (!run && (child.textContent ?? '').trim() === '' && child.nodeType === Node.TEXT_NODE) continue;
      if (!run) {
        run = parent.ownerDocument.createElement(runTag);
        out.push(run);
      }
      run.append(child);
    }
  }
}

/**
 * The blocks of HTML from the clipboard (a word processor's or a web page's), through the same cleaning as a
 * manuscript, with the formatting the content keeps; an empty list when it holds no words.
 */
export function clipboardBlocks(html: string, into: Document): Element[] {
  // Parsed in a document of its own: nothing in it loads or runs.
  const parsed = new DOMParser().parseFromString(html, 'text/html');
  const body = parsed.body;
  wordLists(body);
  dropComments(body);
  stylesAsElements(body);
  blocksAsContent(body);
  const sheet = into.createElement('template');
  sheet.innerHTML = cleanContent(body.innerHTML);
  const root = into.createElement('div');
  root.append(sheet.content);
  collapseSpaces(root);
  // Once their styles are elements, spans carry nothing.
  for (const span of [...root.querySelectorAll('span')]) unwrapNode(span);
  const blocks: Element[] = [];
  flatten(root, 'p', blocks);
  for (const block of blocks) {
    if (block.tagName === 'UL' || block.tagName === 'OL') for (const item of block.querySelectorAll('li')) trimEdges(item);
    else trimEdges(block);
  }
  return blocks.filter(hasText);
}
