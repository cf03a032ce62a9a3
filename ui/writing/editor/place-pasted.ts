import { blockOf } from '../stats/measure';
import type { Pasted } from './paste';
import { isSection } from './sections';

const hasText = (el: Element): boolean => (el.textContent ?? '').trim() !== '';
const isEmptyBlock = (el: Element): boolean => !hasText(el) && !el.querySelector('img, hr');

/** A block of the caret's kind for the text after the caret: a section's label and hint stay with the first. */
function sibling(of: Element): Element {
  const made = of.ownerDocument.createElement(of.tagName.toLowerCase());
  for (const { name, value } of [...of.attributes]) if (!name.startsWith('data-') && name !== 'class') made.setAttribute(name, value);
  return made;
}

/** Blocks as list items, to stand beside the item at the caret. */
function asItems(blocks: readonly Element[]): Element[] {
  return blocks.flatMap((block) => {
    if (block.tagName === 'UL' || block.tagName === 'OL') return [...block.children];
    const item = block.ownerDocument.createElement('li');
    while (block.firstChild) item.append(block.firstChild);
    return [item];
  });
}

/**
 * The engine writes a space typed at the end of a line as a no-break space, which words pasted after it would keep
 * there for good: it becomes an ordinary space again.
 */
function softenSpaceBefore(range: Range): void {
  const node = range.startContainer;
  const at = range.startOffset;
  if (node.nodeType !== Node.TEXT_NODE || at === 0) return;
  const text = node as Text;
  if (text.data[at - 1] !== '\u00a0' || /[\s\u00a0]/.test(text.data[at - 2] ?? '')) return;
  text.replaceData(at - 1, 1, ' ');
  // The replacement moved the caret before the space.
  range.setStart(text, at);
  range.collapse(true);
}

function caretAtEnd(el: Element): Range {
  const range = el.ownerDocument.createRange();
  range.selectNodeContents(el);
  range.collapse(false);
  return range;
}

/**
 * Puts pasted blocks at the collapsed caret `range` in the manuscript `root`, and answers where the caret goes: at the
 * end of what was pasted. The first block continues the caret's paragraph when `joins` (a single paragraph goes in
 * as words); the text after the caret stays a paragraph of its own.
 */
export function placePasted(root: HTMLElement, range: Range, pasted: Pasted): Range {
  const doc = root.ownerDocument;
  const blocks = pasted.blocks.map((block) => doc.importNode(block, true));
  const at = blockOf(range.startContainer, root);
  const [first] = blocks;
  if (!first) return range;
  if (pasted.joins) softenSpaceBefore(range);
  if (!at) {
    // The caret stands between blocks: they go in where it is.
    const fragment = doc.createDocumentFragment();
    fragment.append(...blocks);
    range.insertNode(fragment);
    return caretAtEnd(blocks[blocks.length - 1]!);
  }
  if (blocks.length === 1 && pasted.joins && first.tagName === 'P') {
    const fragment = doc.createDocumentFragment();
    const lastNode = first.lastChild;
    while (first.firstChild) fragment.append(first.firstChild);
    at.querySelector(':scope > br:only-child')?.remove();
    range.insertNode(fragment);
    const after = doc.createRange();
    if (lastNode) after.setStartAfter(lastNode);
    after.collapse(true);
    return after;
  }
  const tail = doc.createRange();
  tail.setStart(range.startContainer, range.startOffset);
  tail.setEnd(at, at.childNodes.length);
  const after = tail.extractContents();
  let rest = blocks;
  if (pasted.joins && first.tagName === 'P') {
    at.querySelector(':scope > br:only-child')?.remove();
    while (first.firstChild) at.append(first.firstChild);
    rest = blocks.slice(1);
  }
  if (at.tagName === 'LI') rest = asItems(rest);
  let last: Element = at;
  if (rest.length > 0) {
    const opening = rest[0]!;
    if (isEmptyBlock(at)) {
      // An empty paragraph gives way to the first pasted block; an empty section passes its label and hint on.
      if (isSection(at) && opening.tagName === 'P') {
        for (const name of ['data-label', 'data-hint']) {
          const value = at.getAttribute(name);
          if (value !== null) opening.setAttribute(name, value);
        }
      }
      at.replaceWith(...rest);
    } else {
      at.after(...rest);
    }
    last = rest[rest.length - 1]!;
  }
  if ((after.textContent ?? '').trim() !== '') {
    const next = sibling(at);
    next.append(after);
    last.after(next);
  }
  if (at.isConnected && !at.firstChild) at.append(doc.createElement('br'));
  const end = last.tagName === 'UL' || last.tagName === 'OL' ? (last.lastElementChild ?? last) : last;
  return caretAtEnd(end);
}
