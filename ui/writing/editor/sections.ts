// Section paragraphs come from a structure: a P with `data-hint` (and usually `data-label`). While one is empty it
// carries `data-empty`, which the style sheet turns into its hint.

export function isSection(el: Element | null): el is HTMLElement {
  return el !== null && el.tagName === 'P' && el.hasAttribute('data-hint');
}

/** Sets or clears `data-empty` by whether the section holds any text; true when it changed. */
export function markEmpty(section: Element): boolean {
  const empty = (section.textContent ?? '').trim() === '';
  if (empty === section.hasAttribute('data-empty')) return false;
  if (empty) section.setAttribute('data-empty', '');
  else section.removeAttribute('data-empty');
  return true;
}

export function markSections(root: Element): void {
  for (const section of root.querySelectorAll('p[data-hint]')) markEmpty(section);
}

/**
 * Only the first paragraph of each section keeps its label and hint: the engine copies both onto the paragraph it
 * splits off by Enter or a paste, which must not show the hint a second time.
 */
export function keepFirstOfEachSection(root: Element): void {
  const seen = new Set<string>();
  for (const section of root.querySelectorAll('p[data-hint]')) {
    const key = `${section.getAttribute('data-label') ?? ''}\u0000${section.getAttribute('data-hint') ?? ''}`;
    if (!seen.has(key)) {
      seen.add(key);
      continue;
    }
    section.removeAttribute('data-hint');
    section.removeAttribute('data-label');
    section.removeAttribute('data-empty');
  }
}

/** The content as stored: without the marks that only the open editor draws. */
export function storedHtml(root: Element): string {
  if (!root.querySelector('[data-empty], .is-active')) return root.innerHTML;
  const copy = root.cloneNode(true) as Element;
  for (const el of copy.querySelectorAll('[data-empty]')) el.removeAttribute('data-empty');
  for (const el of copy.querySelectorAll('.is-active')) {
    el.classList.remove('is-active');
    if (el.classList.length === 0) el.removeAttribute('class');
  }
  return copy.innerHTML;
}

export const EMPTY_PARAGRAPH = '<p><br></p>';
