import { blockOf, manuscriptBlocks } from '../stats/measure';

/** Where the caret stood in a manuscript, by block and character, so that it survives the element being rebuilt. */
export interface CaretPlace {
  block: number;
  offset: number;
}

/** The place of `range`'s start in `el`, or null when it is not in one of its blocks. */
export function caretPlace(el: HTMLElement, range: Range | null): CaretPlace | null {
  if (!range || !el.contains(range.startContainer)) return null;
  const block = blockOf(range.startContainer, el);
  const index = block ? manuscriptBlocks(el).indexOf(block) : -1;
  if (!block || index < 0) return null;
  const before = el.ownerDocument.createRange();
  before.setStart(block, 0);
  before.setEnd(range.startContainer, range.startOffset);
  return { block: index, offset: before.toString().length };
}

/** A collapsed range at `place`, or at the end of the text when the place is gone or was never taken. */
export function rangeAt(el: HTMLElement, place: CaretPlace | null): Range {
  const blocks = manuscriptBlocks(el);
  const range = el.ownerDocument.createRange();
  const block = place ? blocks[place.block] : undefined;
  if (!block || !place) {
    range.selectNodeContents(blocks[blocks.length - 1] ?? el);
    range.collapse(false);
    return range;
  }
  const walker = el.ownerDocument.createTreeWalker(block, NodeFilter.SHOW_TEXT);
  let left = place.offset;
  for (let node = walker.nextNode(); node; node = walker.nextNode()) {
    const length = node.textContent?.length ?? 0;
    if (left <= length) {
      range.setStart(node, left);
      range.collapse(true);
      return range;
    }
    left -= length;
  }
  range.selectNodeContents(block);
  range.collapse(false);
  return range;
}
