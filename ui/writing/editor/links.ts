/** The address a link gets: https is assumed unless it already names http, https or mailto. Null for nothing. */
export function linkAddress(input: string): string | null {
  const address = input.trim();
  if (address === '') return null;
  return /^(https?|mailto):/i.test(address) ? address : `https://${address}`;
}

/** Every link of the content opens outside and tells nothing of where it came from. */
export function finishLinks(root: Element): void {
  for (const a of root.querySelectorAll('a[href]')) {
    if (a.getAttribute('rel') !== 'noreferrer noopener') a.setAttribute('rel', 'noreferrer noopener');
    if (a.getAttribute('target') !== '_blank') a.setAttribute('target', '_blank');
  }
}
