const ALLOWED = new Set(['P', 'BR', 'STRONG', 'B', 'EM', 'I', 'U', 'S', 'STRIKE', 'H2', 'H3', 'BLOCKQUOTE', 'UL', 'OL', 'LI', 'A', 'SPAN']);
const REMOVED = new Set([
  'SCRIPT', 'STYLE', 'IFRAME', 'OBJECT', 'EMBED', 'LINK', 'META', 'TEMPLATE', 'SVG', 'MATH',
  'IMG', 'VIDEO', 'AUDIO', 'FORM', 'INPUT', 'BUTTON', 'TEXTAREA', 'SELECT',
]);
const ALIGNMENT = /^\s*text-align:\s*(left|right|center|justify);?\s*$/i;
const SAFE_LINK = /^(https?:|mailto:)/i;

function keepsAttribute(element: Element, name: string, value: string): boolean {
  const tag = element.tagName.toUpperCase();
  if (name === 'href') return tag === 'A' && SAFE_LINK.test(value.trim());
  if (name === 'data-hint' || name === 'data-label') return tag === 'P';
  if (name === 'style') return ALIGNMENT.test(value);
  return false;
}

function cleanAttributes(element: Element): void {
  for (const { name, value } of [...element.attributes]) {
    if (!keepsAttribute(element, name.toLowerCase(), value)) element.removeAttribute(name);
  }
  if (element.tagName.toUpperCase() === 'A') {
    element.setAttribute('rel', 'noreferrer noopener');
    element.setAttribute('target', '_blank');
  }
}

function cleanChildren(parent: Element): void {
  let child = parent.firstElementChild;
  while (child) {
    const tag = child.tagName.toUpperCase();
    const next: Element | null = child.nextElementSibling;
    if (ALLOWED.has(tag)) {
      cleanAttributes(child);
      cleanChildren(child);
      child = next;
    } else if (REMOVED.has(tag)) {
      child.remove();
      child = next;
    } else if (tag === 'DIV') {
      const paragraph = child.ownerDocument.createElement('p');
      paragraph.append(...child.childNodes);
      child.replaceWith(paragraph);
      cleanChildren(paragraph);
      child = next;
    } else {
      // Unwrapped: its children take its place and are visited in turn.
      const moved = [...child.childNodes];
      child.replaceWith(...moved);
      child = moved.find((node): node is Element => node.nodeType === Node.ELEMENT_NODE) ?? next;
    }
  }
}

/** Reduces HTML from a file to the editor's content model; it is parsed in an inert document, so nothing loads or runs. */
export function cleanContent(html: string): string {
  const doc = document.implementation.createHTMLDocument('');
  doc.body.innerHTML = html;
  cleanChildren(doc.body);
  return doc.body.innerHTML;
}
