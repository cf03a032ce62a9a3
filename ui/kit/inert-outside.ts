// Notices stay outside the inert part: they are announced, and their actions can be pressed, over a dialog too.
const STAYS = '[aria-live], [role="alert"]';

/**
 * Makes every element beside `keep` and beside each of its ancestors inert, up to the body, so that neither the
 * keyboard, the pointer nor assistive technology reaches what lies behind a modal dialog. The answer undoes it,
 * freeing only what this call made inert.
 */
export function inertOutside(keep: Element): () => void {
  const made: Element[] = [];
  for (let node: Element = keep; node !== node.ownerDocument.body && node.parentElement; node = node.parentElement) {
    for (const sibling of node.parentElement.children) {
      if (sibling === node || sibling.hasAttribute('inert') || sibling.matches(STAYS)) continue;
      sibling.setAttribute('inert', '');
      made.push(sibling);
    }
  }
  return () => {
    for (const el of made) el.removeAttribute('inert');
  };
}
