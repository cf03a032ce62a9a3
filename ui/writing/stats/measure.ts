import { blockText } from '../../model/text';
import { countWords } from '../../model/words';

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

export const isBlock = (el: Element): boolean => el.matches(BLOCK_SELECTOR);

// The innermost block is the one that counts: a paragraph inside a quotation or a list item is measured as itself,
// and its container only for text of its own beside it, so no word is counted twice.
const ownText = (el: Element): string => blockText(el, isBlock);

/** A block that holds other blocks is measured only when it also holds text of its own. */
function measured(el: Element, text: string): boolean {
  return text.trim() !== '' || !el.querySelector(BLOCK_SELECTOR);
}

/** The measured blocks of a manuscript, in document order. */
export function manuscriptBlocks(root: Element): Element[] {
  const blocks: Element[] = [];
  for (const el of root.querySelectorAll(BLOCK_SELECTOR)) if (measured(el, ownText(el))) blocks.push(el);
  return blocks;
}

/** The block that holds `node`, if any: the innermost block around it. */
export function blockOf(node: Node | null, root: Element): Element | null {
  let el: Element | null = node && (node.nodeType === Node.ELEMENT_NODE ? (node as Element) : node.parentElement);
  let found: Element | null = null;
  for (; el && el !== root; el = el.parentElement) if (!found && isBlock(el)) found = el;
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
  for (const el of root.querySelectorAll(BLOCK_SELECTOR)) {
    const text = ownText(el);
    if (!measured(el, text)) continue;
    if (el === activeBlock) activeIndex = blocks.length;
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

const sameBlock = (a: BlockRecord, b: BlockRecord): boolean =>
  a.label === b.label && a.words === b.words && a.hinted === b.hinted && a.empty === b.empty;

/**
 * `next`, sharing what it has in common with `last`: `last` itself when nothing changed, else its block list when
 * that is the same, so that what shows only the blocks is not drawn again for a letter typed mid-word.
 */
export function keepUnchanged(last: EditorStats, next: EditorStats): EditorStats {
  const sameBlocks = last.blocks.length === next.blocks.length && last.blocks.every((b, i) => {
    const other = next.blocks[i];
    return other !== undefined && sameBlock(b, other);
  });
  if (!sameBlocks) return next;
  if (last.words === next.words && last.characters === next.characters && last.active === next.active) return last;
  return { ...next, blocks: last.blocks };
}

/** The paragraph count the student sees: blocks that hold text. */
export function paragraphCount(stats: EditorStats): number {
  let n = 0;
  for (const block of stats.blocks) if (!block.empty) n++;
  return n;
}
