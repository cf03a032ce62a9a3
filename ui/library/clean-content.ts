const ALLOWED = new Set(['P', 'BR', 'STRONG', 'B', 'EM', 'I', 'U', 'S', 'STRIKE', 'H2', 'H3', 'BLOCKQUOTE', 'UL', 'OL', 'LI', 'A', 'SPAN']);
const INLINE = new Set(['STRONG', 'B', 'EM', 'I', 'U', 'S', 'STRIKE', 'A', 'SPAN']);
const REMOVED = new Set([
  'SCRIPT', 'STYLE', 'IFRAME', 'OBJECT', 'EMBED', 'LINK', 'META', 'TEMPLATE', 'SVG', 'MATH',
  'IMG', 'VIDEO', 'AUDIO', 'FORM', 'INPUT', 'BUTTON', 'TEXTAREA', 'SELECT',
]);
const ALIGNMENT = /^\s*text-align:\s*(left|right|center|justify);?\s*$/i;
const SAFE_LINK = /^(https?:|mailto:)/i;
const LINK_REL = 'noreferrer noopener';
const LINK_TARGET = '_blank';

/**
 * How deeply inline elements, and separately block elements, may nest. Deeper ones are unwrapped: their text stays
 * with the formatting of the levels above. Each key in the editor walks the ancestors of the caret, and a file with
 * formatting nested 200,000 deep held every key for seconds.
 */
export const MAX_NESTING = 16;

function keepsAttribute(tag: string, name: string, value: string): boolean {
  if (name === 'href') return tag === 'A' && SAFE_LINK.test(value.trim());
  if (name === 'data-hint' || name === 'data-label') return tag === 'P';
  if (name === 'style') return ALIGNMENT.test(value);
  return false;
}

function cleanAttributes(element: Element): void {
  const tag = element.tagName.toUpperCase();
  for (const { name, value } of [...element.attributes]) {
    if (!keepsAttribute(tag, name.toLowerCase(), value)) element.removeAttribute(name);
  }
  if (tag === 'A') {
    element.setAttribute('rel', LINK_REL);
    element.setAttribute('target', LINK_TARGET);
  }
}

/** Puts the element's children in its place; the first of them that is an element, else what followed it. */
function unwrap(element: Element): Element | null {
  const parent = element.parentNode;
  const next = element.nextElementSibling;
  let first: Element | null = null;
  // One node at a time: spreading 200,000 children into one call overflows the engine's argument limit.
  while (parent && element.firstChild) {
    const node = element.firstChild;
    if (first === null && node.nodeType === Node.ELEMENT_NODE) first = node as Element;
    parent.insertBefore(node, element);
  }
  element.remove();
  return first ?? next;
}

interface Level {
  parent: Element;
  inline: number;
  block: number;
}

// Iterative, with the levels still to visit on a stack of their own: a recursion as deep as a hostile file's
// nesting would overflow the engine's stack.
function cleanTree(root: Element): void {
  const pending: Level[] = [{ parent: root, inline: 0, block: 0 }];
  for (let level = pending.pop(); level; level = pending.pop()) {
    const { inline, block } = level;
    let child = level.parent.firstElementChild;
    while (child) {
      const tag = child.tagName.toUpperCase();
      const next: Element | null = child.nextElementSibling;
      if (ALLOWED.has(tag)) {
        const isInline = INLINE.has(tag);
        if (tag !== 'BR' && (isInline ? inline : block) >= MAX_NESTING) {
          child = unwrap(child);
          continue;
        }
        cleanAttributes(child);
        pending.push({ parent: child, inline: isInline ? inline + 1 : inline, block: isInline ? block : block + 1 });
        child = next;
      } else if (REMOVED.has(tag)) {
        child.remove();
        child = next;
      } else if (tag === 'DIV') {
        const paragraph = child.ownerDocument.createElement('p');
        while (child.firstChild) paragraph.append(child.firstChild);
        child.replaceWith(paragraph);
        // Visited again as the paragraph it has become, under the same limits.
        child = paragraph;
      } else {
        child = unwrap(child);
      }
    }
  }
}

const TAG = /<(\/?)([A-Za-z][A-Za-z0-9]*)((?:\s+[A-Za-z-]+="[^"]*")*)\s*>/y;
const ATTRIBUTE = /([A-Za-z-]+)="([^"]*)"/g;

/** Whether a start tag's attributes are exactly those the cleaner would leave. */
function cleanAttributesText(tag: string, text: string): boolean {
  let rel = false;
  let target = false;
  for (const [, rawName, value] of text.matchAll(ATTRIBUTE)) {
    const name = (rawName ?? '').toLowerCase();
    if (tag === 'A' && name === 'rel' && value === LINK_REL) rel = true;
    else if (tag === 'A' && name === 'target' && value === LINK_TARGET) target = true;
    // Entities could spell another scheme than the text shows: only plain text is taken as it stands.
    else if ((value ?? '').includes('&') || !keepsAttribute(tag, name, value ?? '')) return false;
  }
  return tag !== 'A' || (rel && target);
}

/**
 * True when the HTML is already what the cleaner makes of it, read without building a document: every tag allowed,
 * closed in order, with only the attributes kept, nested within the limits, and no other markup. A library holds
 * thousands of drafts the editor wrote, and start-up reads them all; anything unusual is left to the cleaner.
 */
export function isCleanContent(html: string): boolean {
  const open: string[] = [];
  let inline = 0;
  let at = html.indexOf('<');
  while (at >= 0) {
    TAG.lastIndex = at;
    const match = TAG.exec(html);
    if (!match) return false;
    const [whole, closing, rawTag, attributes] = match;
    const tag = (rawTag ?? '').toUpperCase();
    if (!ALLOWED.has(tag)) return false;
    if (closing) {
      if (tag === 'BR' || attributes || open.pop() !== tag) return false;
      if (INLINE.has(tag)) inline -= 1;
    } else if (tag !== 'BR') {
      if (!cleanAttributesText(tag, attributes ?? '')) return false;
      open.push(tag);
      if (INLINE.has(tag)) inline += 1;
      if (inline > MAX_NESTING || open.length - inline > MAX_NESTING) return false;
    } else if (attributes) {
      return false;
    }
    at = html.indexOf('<', at + whole.length);
  }
  return open.length === 0;
}

const ANY_TAG = /<(\/?)([A-Za-z][^\s/>]*)(?:[^>"']|"[^"]*"|'[^']*')*>/g;
const VOID = new Set(['AREA', 'BASE', 'BR', 'COL', 'EMBED', 'HR', 'IMG', 'INPUT', 'LINK', 'META', 'PARAM', 'SOURCE', 'TRACK', 'WBR']);
/** Tags nested deeper than this are taken out before parsing; the cleaner then applies its own limits. */
const PARSED_DEPTH = 4 * MAX_NESTING;

/**
 * The HTML with every tag nested deeper than `PARSED_DEPTH` taken out, its content staying in place; an element
 * the cleaner would remove goes with its content. Parsing a hostile nesting as it stands costs the engine a tree
 * 200,000 elements deep before anything can flatten it.
 */
function withoutDeepTags(html: string): string {
  // Each open element, and whether its tags are dropped.
  const open: { tag: string; dropped: boolean }[] = [];
  // While a dropped element that is removed whole is open: where it stands in `open`.
  let hiddenAt = -1;
  let out = '';
  let last = 0;
  for (const match of html.matchAll(ANY_TAG)) {
    const [whole, closing, rawTag] = match;
    const at = match.index;
    if (hiddenAt < 0) out += html.slice(last, at);
    last = at + whole.length;
    const tag = (rawTag ?? '').toUpperCase();
    let keep = hiddenAt < 0;
    if (!closing && !VOID.has(tag)) {
      const dropped = open.length >= PARSED_DEPTH;
      if (dropped && hiddenAt < 0 && REMOVED.has(tag)) hiddenAt = open.length;
      open.push({ tag, dropped });
      keep &&= !dropped;
    } else if (closing) {
      let opened = open.length - 1;
      while (opened >= 0 && open[opened]?.tag !== tag) opened -= 1;
      if (opened >= 0) {
        const [closed] = open.splice(opened);
        keep &&= !closed?.dropped;
        if (opened <= hiddenAt) hiddenAt = -1;
      }
    }
    if (keep) out += whole;
  }
  return hiddenAt < 0 ? out + html.slice(last) : out;
}

/**
 * Reduces HTML from a file or a stored library to the editor's content model; it is parsed in an inert document,
 * so nothing loads or runs.
 */
export function cleanContent(html: string): string {
  if (isCleanContent(html)) return html;
  const doc = document.implementation.createHTMLDocument('');
  doc.body.innerHTML = withoutDeepTags(html);
  cleanTree(doc.body);
  return doc.body.innerHTML;
}
