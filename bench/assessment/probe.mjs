// Functions run inside the page of either engine (passed as source text), so both measure the same way.

/** Opens the side panel's Feedback tab and waits for the marks; answers how many passages are marked. */
export async function openFeedback() {
  const frame = () => new Promise((done) => requestAnimationFrame(done));
  const start = performance.now();
  for (;;) {
    const tab = document.getElementById('panel-tab-feedback');
    if (tab && document.querySelector('.manuscript p')) {
      if (tab.getAttribute('aria-selected') !== 'true') tab.click();
      const marks = [...CSS.highlights].filter(([name]) => name.startsWith('lm-') && name !== 'lm-flash');
      if (marks.length && document.querySelector('.fb-open')) return marks.reduce((sum, [, h]) => sum + h.size, 0);
    }
    if (performance.now() - start > 20000) throw new Error('the Feedback tab painted no marks');
    await frame();
  }
}

/**
 * Times every repaint of the marks: a repaint starts by removing the registrations (`lm-grammar` first) and runs
 * to the end of its task, so the clock stops at the next microtask.
 */
export function installHighlightProbe() {
  const registry = CSS.highlights;
  const probe = { armed: false, samples: [] };
  window.lumoraBenchHighlights = probe;
  const remove = registry.delete.bind(registry);
  registry.delete = (name) => {
    if (probe.armed && name === 'lm-grammar') {
      const start = performance.now();
      queueMicrotask(() => probe.samples.push(performance.now() - start));
    }
    return remove(name);
  };
}

/** Types `count` short words at the end of the first paragraph, `gapMs` apart; answers the repaint times. */
export async function editAndCollect(count, gapMs) {
  const probe = window.lumoraBenchHighlights;
  const el = document.querySelector('.manuscript');
  const block = el.querySelector('p');
  el.focus();
  const range = document.createRange();
  range.selectNodeContents(block);
  range.collapse(false);
  getSelection().removeAllRanges();
  getSelection().addRange(range);
  await new Promise((done) => setTimeout(done, 300));
  probe.samples = [];
  probe.armed = true;
  for (let i = 0; i < count; i++) {
    document.execCommand('insertText', false, ' so');
    await new Promise((done) => setTimeout(done, gapMs));
  }
  probe.armed = false;
  return probe.samples;
}

/**
 * From pressing "Open the full report" to the second frame callback after the report is in the page (the first
 * frame that shows it has then been drawn); also when the report's column entered the page.
 */
export async function openReport() {
  const frame = () => new Promise((done) => requestAnimationFrame(done));
  const button = document.querySelector('.fb-open');
  let inPage = null;
  const watch = new MutationObserver(() => {
    if (inPage === null && document.querySelector('.report .report-column')) inPage = performance.now();
  });
  watch.observe(document.body, { childList: true, subtree: true });
  const start = performance.now();
  button.click();
  for (;;) {
    await frame();
    if (document.querySelector('.report .report-column')) break;
    if (performance.now() - start > 20000) throw new Error('the report did not open');
  }
  await frame();
  const end = performance.now();
  watch.disconnect();
  return { frame: end - start, inPage: (inPage ?? end) - start };
}

/** Back to the draft (when on the report) with the Feedback tab open, then a quiet moment. */
export async function backToFeedback(settleMs) {
  document.querySelector('.report-back')?.click();
  const frame = () => new Promise((done) => requestAnimationFrame(done));
  const start = performance.now();
  for (;;) {
    await frame();
    const tab = document.getElementById('panel-tab-feedback');
    if (tab && document.querySelector('.manuscript p')) {
      if (tab.getAttribute('aria-selected') !== 'true') tab.click();
      else if (document.querySelector('.fb-open')) break;
    }
    if (performance.now() - start > 20000) throw new Error('the editor did not come back');
  }
  await new Promise((done) => setTimeout(done, settleMs));
}

/** The smallest step of the page's clock: WebKit coarsens performance.now(). */
export function clockStep() {
  let step = Infinity;
  let last = performance.now();
  for (let i = 0; i < 200000 && step > 0.001; i++) {
    const now = performance.now();
    if (now > last) {
      step = Math.min(step, now - last);
      last = now;
    }
  }
  return step;
}
