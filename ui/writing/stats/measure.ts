import { countWords } from './words';

export const BLOCK_SELECTOR = 'p, h2, h3, blockquote, li';

export interface BlockRecord {
  /** The section label, or the block's first six words. */
  label: string;
  words: number;
  /** A structure section: the block carries a hint. */
  hinted: boolean;
  empty: boolean;
}

export interface EditorStats {
  words: number;
  /** Non-whitespace characters, in UTF-16 code units. */
  characters: number;
  blocks: BlockRecord[];
  /** Index of the block holding the caret; 0 when none does. */
  active: number;
}

export const EMPTY_STATS: EditorStats = { words: 0, characters: 0, blocks: [], active: 0 };

// A paragraph inside a list item belongs to the item, which is measured as one block.
function insideListItem(el: Element, root: Element): boolean {
  for (let up = el.parentElement; up && up !== root; up = up.parentElement) {
    if (up.tagName === 'LI') return true;
  }
  return false;
}

/** The measured blocks of a manuscript, in document order. */
export function manuscriptBlocks(root: Element): Element[] {
  const blocks: Element[] = [];
  for (const el of root.querySelectorAll(BLOCK_SELECTOR)) {
    if (el.tagName === 'P' && insideListItem(el, root)) continue;
    blocks.push(el);
  }
  return blocks;
}

/** The measured block that holds `node`, if any: the nearest enclosing block, a list item for a paragraph inside one. */
export function blockOf(node: Node | null, root: Element): Element | null {
  let el: Element | null = node && (node.nodeType === Node.ELEMENT_NODE ? (node as Element) : node.parentElement);
  let found: Element | null = null;
  for (; el && el !== root; el = el.parentElement) {
    if (el.tagName === 'LI') return el;
    if (!found && el.matches(BLOCK_SELECTOR)) found = el;
  }
  return el === root ? found : null;
}

// The last count of each block: while the student types, only the block under the caret has new text, so the
// others are not counted again. Keyed by element, so blocks that leave the page leave the cache.
interface Counted {
  text: string;
  words: number;
  characters: number;
  firstWords: string;
}
const counted = new WeakMap<Element, Counted>();

function countBlock(el: Element, text: string): Counted {
  const last = counted.get(el);
  if (last && last.text === text) return last;
  const trimmed = text.trim();
  const fresh = {
    text,
    words: countWords(text),
    characters: text.replace(/\s+/g, '').length,
    firstWords: trimmed.split(/\s+/, 6).join(' '),
  };
  counted.set(el, fresh);
  return fresh;
}

/**
 * One pass over the blocks. `active` is the caret block's index; when the caller holds the block element
 * instead, its index is found during the same pass.
 */
export function measureManuscript(root: Element, active = 0, activeBlock?: Element | null): EditorStats {
  let words = 0;
  let characters = 0;
  let activeIndex = activeBlock === undefined ? active : 0;
  const blocks: BlockRecord[] = [];
  for (const el of manuscriptBlocks(root)) {
    if (el === activeBlock) activeIndex = blocks.length;
    const text = (el.textContent ?? '').replace(/\u00a0/g, ' ');
    const count = countBlock(el, text);
    words += count.words;
    characters += count.characters;
    const label = el.getAttribute('data-label');
    blocks.push({
      label: label ? label : count.firstWords,
      words: count.words,
      hinted: el.hasAttribute('data-hint'),
      empty: count.firstWords === '',
    });
  }
  return { words, characters, blocks, active: activeIndex };
}

/** The paragraph count the student sees: blocks that hold text. */
export function paragraphCount(stats: EditorStats): number {
  let n = 0;
  for (const block of stats.blocks) if (!block.empty) n++;
  return n;
}
