// One check of the page as it stands, run inside the page by both engines (Playwright's evaluate, WebDriver's
// executeScript): no interactive element covered by another of its layer, no text cut off where it should wrap,
// nothing outside the window, no scroll bar of the screen beneath a dialog drawn over it. It must stay one self-contained function: each engine sends its source text.

/**
 * Faults of the page as drawn, each { kind, what } with the elements named by tag, class and text.
 * `floating` names what is meant to float above the rest: each match starts a layer of its own, as does every
 * element fixed to the window (dialogs, menus, notices).
 * `exempt` names elements allowed to be shortened (hidden or ellipsised by design).
 */
export function layoutFaults({ floating = [], exempt = [] } = {}) {
  const INTERACTIVE =
    'button, a[href], input, select, textarea, [contenteditable="true"], [contenteditable=""], [role="button"], [role="tab"], [role="menuitem"], [role="switch"], [role="checkbox"], [role="radio"], [tabindex]:not([tabindex^="-"])';
  const vw = document.documentElement.clientWidth;
  const vh = document.documentElement.clientHeight;
  const faults = [];
  // One look at each element's style per check: the walks below ask for the same ancestors again and again.
  const styles = new Map();
  const styleOf = (el) => {
    let style = styles.get(el);
    if (!style) styles.set(el, (style = getComputedStyle(el)));
    return style;
  };
  const drawn = new Map();

  const name = (el) => {
    const cls = typeof el.className === 'string' && el.className.trim() ? `.${el.className.trim().split(/\s+/).join('.')}` : '';
    const label = el.getAttribute('aria-label') || el.getAttribute('title') || el.textContent || el.getAttribute('placeholder') || '';
    const text = label.replace(/\s+/g, ' ').trim().slice(0, 40);
    return `${el.tagName.toLowerCase()}${cls}${text ? ` "${text}"` : ''}`;
  };

  // Drawn at all: laid out, not hidden, not inside a closed part (inert, aria-hidden) and not fully transparent.
  const shown = (el) => {
    if (el.closest('[inert], [aria-hidden="true"]')) return false;
    if (el.getClientRects().length === 0) return false;
    return visibleUp(el);
  };
  const visibleUp = (el) => {
    if (!(el instanceof Element)) return true;
    if (drawn.has(el)) return drawn.get(el);
    const style = styleOf(el);
    // Clipped to nothing (text only screen readers get) is not drawn either.
    const clippedAway = /^inset\(50%/.test(style.clipPath);
    const seen = style.visibility !== 'hidden' && style.display !== 'none' && Number(style.opacity) !== 0 && !clippedAway && visibleUp(el.parentElement);
    drawn.set(el, seen);
    return seen;
  };

  // The part of the element its clipping ancestors leave visible, or null when nothing is left.
  const visibleRect = (el) => {
    const r = el.getBoundingClientRect();
    let box = { left: r.left, top: r.top, right: r.right, bottom: r.bottom };
    for (let node = el.parentElement; node && node !== document.documentElement; node = node.parentElement) {
      const style = styleOf(node);
      if (style.position === 'fixed') break;
      // Paint containment clips like overflow does.
      const paints = /paint|strict|content/.test(style.contain);
      const clipsX = paints || style.overflowX !== 'visible';
      const clipsY = paints || style.overflowY !== 'visible';
      if (!clipsX && !clipsY) continue;
      const c = node.getBoundingClientRect();
      if (clipsX) box = { ...box, left: Math.max(box.left, c.left), right: Math.min(box.right, c.right) };
      if (clipsY) box = { ...box, top: Math.max(box.top, c.top), bottom: Math.min(box.bottom, c.bottom) };
    }
    return box.right - box.left > 0.5 && box.bottom - box.top > 0.5 ? box : null;
  };

  // The element that starts the element's layer: the nearest floating or window-fixed ancestor, else the page.
  const layerOf = (el) => {
    for (let node = el; node instanceof Element; node = node.parentElement) {
      if (floating.some((selector) => node.matches(selector))) return node;
      if (styleOf(node).position === 'fixed') return node;
    }
    return document.documentElement;
  };
  const isExempt = (el) => exempt.some((selector) => el.closest(selector));

  // Nothing sits outside the window, and the page itself never scrolls sideways.
  if (document.scrollingElement && document.scrollingElement.scrollWidth > vw + 1) {
    faults.push({ kind: 'outside', what: `the page is ${document.scrollingElement.scrollWidth} px wide in a ${vw} px window` });
  }

  const controls = [...document.querySelectorAll(INTERACTIVE)].filter(shown);
  const placed = [];
  for (const el of controls) {
    const box = visibleRect(el);
    if (!box) continue;
    if (box.left < -1 || box.top < -1 || box.right > vw + 1 || box.bottom > vh + 1) {
      faults.push({ kind: 'outside', what: `${name(el)} reaches ${Math.round(box.left)},${Math.round(box.top)}–${Math.round(box.right)},${Math.round(box.bottom)} in a ${vw}×${vh} window` });
    }
    placed.push({ el, box, layer: layerOf(el) });
  }

  // Covered: two controls of one layer sharing more than a sliver (borders and focus rings may touch).
  for (let i = 0; i < placed.length; i++) {
    for (let j = i + 1; j < placed.length; j++) {
      const a = placed[i];
      const b = placed[j];
      if (a.layer !== b.layer || a.el.contains(b.el) || b.el.contains(a.el)) continue;
      const w = Math.min(a.box.right, b.box.right) - Math.max(a.box.left, b.box.left);
      const h = Math.min(a.box.bottom, b.box.bottom) - Math.max(a.box.top, b.box.top);
      if (w > 2 && h > 2) faults.push({ kind: 'covered', what: `${name(a.el)} and ${name(b.el)} overlap by ${Math.round(w)}×${Math.round(h)}` });
    }
  }

  // Through a dialog: a scroller beneath an open dialog whose scroll bar is drawn. WebKitGTK paints overlay scroll
  // bars above everything else, so nothing beneath a dialog may show one where the dialog is.
  const dialogs = [...document.querySelectorAll('[role="dialog"][aria-modal="true"]')].filter(shown);
  const above = dialogs.map(layerOf);
  for (const dialog of dialogs) {
    const d = dialog.getBoundingClientRect();
    for (const el of document.body.querySelectorAll('*')) {
      if (above.some((layer) => layer.contains(el))) continue;
      const style = styleOf(el);
      const scrolls = /auto|scroll/.test(style.overflowY) && el.scrollHeight > el.clientHeight;
      if (!scrolls) continue;
      const r = el.getBoundingClientRect();
      if (r.right > d.left && r.left < d.right && r.bottom > d.top && r.top < d.bottom) {
        faults.push({ kind: 'through', what: `the scroll bar of ${name(el).slice(0, 60)} shows through ${name(dialog).slice(0, 60)}` });
      }
    }
  }

  // Cut off: a box whose own text is wider than the box, unless it is shortened on purpose (an ellipsis), or a
  // scroller (its text is reached by scrolling), or a field (its text scrolls inside it). Inline text is judged
  // on the block that lays it out.
  const holders = new Set();
  const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
  for (let node = walker.nextNode(); node; node = walker.nextNode()) {
    if (!node.textContent.trim()) continue;
    let el = node.parentElement;
    while (el && styleOf(el).display === 'inline') el = el.parentElement;
    if (el) holders.add(el);
  }
  for (const el of holders) {
    if (!shown(el) || isExempt(el) || el.closest('input, textarea, select, [contenteditable="true"], [contenteditable=""], svg')) continue;
    const style = styleOf(el);
    if (style.textOverflow === 'ellipsis' || Number(style.webkitLineClamp) > 0) continue;
    const scrollsX = style.overflowX === 'auto' || style.overflowX === 'scroll';
    const scrollsY = style.overflowY === 'auto' || style.overflowY === 'scroll';
    const box = visibleRect(el);
    if (!box) continue;
    const r = el.getBoundingClientRect();
    if (!scrollsX && el.scrollWidth > el.clientWidth + 1) {
      faults.push({ kind: 'cut', what: `${name(el)} needs ${el.scrollWidth} px and has ${el.clientWidth}` });
    } else if (!scrollsY && style.overflowY !== 'visible' && el.scrollHeight > el.clientHeight + 1) {
      faults.push({ kind: 'cut', what: `${name(el)} needs ${el.scrollHeight} px high and has ${el.clientHeight}` });
    } else if (box.right - box.left < r.width - 1 && !isExempt(el)) {
      // Its own box is fine, but an ancestor that does not scroll clips it.
      let clipper = null;
      for (let node = el.parentElement; node && !clipper; node = node.parentElement) {
        const s = styleOf(node);
        if (s.overflowX === 'hidden' || s.overflowX === 'clip' || /paint|strict|content/.test(s.contain)) clipper = node;
        else if (s.overflowX === 'auto' || s.overflowX === 'scroll') break;
      }
      if (clipper) faults.push({ kind: 'cut', what: `${name(el)} is clipped by ${name(clipper)}` });
    }
  }
  // Section labels: drawn as generated text beside their paragraph, so no element holds them. Each is set again
  // in a probe with the label's own style and place, to see that it stays inside the page's left margin and that
  // no word of it is wider than its box (a word that is breaks across lines).
  for (const p of document.querySelectorAll('.manuscript [data-label]')) {
    if (!shown(p)) continue;
    const label = getComputedStyle(p, '::after');
    if (label.display === 'none' || label.content === 'none' || label.content === 'normal') continue;
    const sheet = p.closest('.sheet');
    const box = { width: parseFloat(label.width), right: parseFloat(label.right), top: parseFloat(label.top) };
    if (!sheet || !Number.isFinite(box.width) || !Number.isFinite(box.right)) continue;
    const text = p.getAttribute('data-label') ?? '';
    const probe = document.createElement('div');
    probe.setAttribute('aria-hidden', 'true');
    const r = p.getBoundingClientRect();
    const copy = ['font', 'letterSpacing', 'textTransform', 'textAlign', 'lineHeight', 'overflowWrap', 'wordBreak', 'hyphens', 'whiteSpace'];
    for (const key of copy) probe.style[key] = label[key];
    Object.assign(probe.style, {
      position: 'fixed',
      left: `${r.right - box.right - box.width}px`,
      top: `${r.top + (Number.isFinite(box.top) ? box.top : 0)}px`,
      width: `${box.width}px`,
      boxSizing: label.boxSizing,
      padding: label.padding,
      visibility: 'hidden',
    });
    probe.textContent = text;
    document.body.append(probe);
    const drawnBox = probe.getBoundingClientRect();
    const words = text.split(/\s+/).filter(Boolean).map((word) => {
      const w = document.createElement('span');
      w.style.whiteSpace = 'nowrap';
      w.textContent = word;
      probe.textContent = '';
      probe.append(w);
      return { word, width: w.getBoundingClientRect().width };
    });
    probe.remove();
    const s = sheet.getBoundingClientRect();
    const what = `the label "${text}" of ${name(p).slice(0, 50)}`;
    if (drawnBox.left < s.left - 0.5 || drawnBox.right > r.left + 0.5) {
      faults.push({ kind: 'outside', what: `${what} spans ${Math.round(drawnBox.left)}–${Math.round(drawnBox.right)}, outside the margin ${Math.round(s.left)}–${Math.round(r.left)}` });
    }
    const inner = drawnBox.width - parseFloat(label.paddingLeft || '0') - parseFloat(label.paddingRight || '0');
    for (const { word, width } of words) {
      if (width > inner + 0.5) faults.push({ kind: 'cut', what: `${what}: "${word}" needs ${Math.round(width)} px in a ${Math.round(inner)} px box, so it breaks` });
    }
  }
  return faults;
}
