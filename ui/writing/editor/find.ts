import { rangeFromOffsets } from '../../model/find-quote';
import { searchForm } from '../../model/search-form';
import { textWithSegments } from '../../model/text';
import { createStore } from '../../store/store';

/** The find bar: closed, finding, or finding and replacing. */
export type FindMode = 'find' | 'replace' | null;

export const findMode = createStore<FindMode>(null);

/** Opens the find bar, or gives it the keyboard again when it is open. */
export function openFind(mode: 'find' | 'replace'): void {
  findMode.set(mode);
  // The bar takes the keyboard as it is drawn; when it is drawn already, it takes it here.
  document.querySelector<HTMLInputElement>('.find-bar .find-query')?.focus();
}

/** Every place `query` stands in the text under `root`, in order and not overlapping, compared as the drafts search compares. */
export function findInText(root: Node, query: string, keepCase = false): Range[] {
  const wanted = searchForm(query, { keepCase });
  if (wanted === '') return [];
  const { text, segments } = textWithSegments(root);
  const form = searchForm(text, { keepCase });
  const found: Range[] = [];
  for (let at = form.indexOf(wanted); at >= 0; at = form.indexOf(wanted, at + wanted.length)) {
    // A place across a paragraph's end belongs to no one text node: it is no match.
    const range = rangeFromOffsets(segments, at, at + wanted.length);
    if (range) found.push(range);
  }
  return found;
}

/**
 * The HTML of `blocks` with every place of `query` replaced: what one editing command puts in their stead, so that
 * replacing all is one step of the editor's history.
 */
export function replacedHtml(blocks: readonly Node[], query: string, replacement: string, keepCase = false): string {
  const holder = (blocks[0]?.ownerDocument ?? document).createElement('div');
  for (const block of blocks) holder.append(block.cloneNode(true));
  for (const range of findInText(holder, query, keepCase).reverse()) {
    range.deleteContents();
    if (replacement !== '') range.insertNode(holder.ownerDocument.createTextNode(replacement));
  }
  holder.normalize();
  for (const marked of holder.querySelectorAll('.is-active')) {
    marked.classList.remove('is-active');
    if (marked.classList.length === 0) marked.removeAttribute('class');
  }
  return holder.innerHTML;
}
