// Runs inside the page (both engines), as the source of a function: no closures over the bench's own modules.

/** Key latency to the frame after the key, library updates and saves; installed once the editor is open. */
export function installProbe() {
  const probe = { latencies: [], saves: 0, flushesBefore: performance.getEntriesByName('writer:flush').length };
  window.__probe = probe;
  const manuscript = document.querySelector('.manuscript');
  manuscript.addEventListener(
    'keydown',
    (event) => {
      const now = performance.now();
      const start = event.timeStamp > 0 && event.timeStamp <= now ? event.timeStamp : now;
      // The task after the frame's callbacks runs once that frame has been drawn.
      requestAnimationFrame(() => setTimeout(() => probe.latencies.push(performance.now() - start), 0));
    },
    true,
  );
  // Saves: browser storage in preview, the library_save command in the desktop program.
  const setItem = Storage.prototype.setItem;
  Storage.prototype.setItem = function (key, value) {
    if (key === 'writer.library.v2') probe.saves++;
    return setItem.call(this, key, value);
  };
  const fetchOriginal = window.fetch;
  window.fetch = function (input, init) {
    if (String(input).endsWith('ipc/library_save')) probe.saves++;
    return fetchOriginal.call(this, input, init);
  };
  // The caret at the end of the middle paragraph, as if the student had clicked there.
  const block = manuscript.querySelectorAll('p')[12];
  manuscript.focus();
  const range = document.createRange();
  range.selectNodeContents(block);
  range.collapse(false);
  getSelection().removeAllRanges();
  getSelection().addRange(range);
  return manuscript.querySelectorAll('p').length;
}

export function probeResult() {
  const probe = window.__probe;
  return {
    latencies: probe.latencies,
    saves: probe.saves,
    flushes: performance.getEntriesByName('writer:flush').length - probe.flushesBefore,
  };
}

/**
 * `measureManuscript` on the live manuscript, timed in batches so that a coarse clock still resolves it: as in a
 * typing frame (one block changed since the last measure) and cold (every block counted, as on opening).
 */
export function timeMeasure(batches, perBatch) {
  const measure = window.LumoraBenchStats.measureManuscript;
  const manuscript = document.querySelector('.manuscript');
  const typed = manuscript.querySelectorAll('p')[12].appendChild(document.createTextNode(''));
  const typing = [];
  const cold = [];
  let words = 0;
  for (let b = 0; b < batches; b++) {
    let start = performance.now();
    for (let i = 0; i < perBatch; i++) {
      typed.data += i % 2 ? ' ' : 'x';
      words = measure(manuscript, 0).words;
    }
    typing.push((performance.now() - start) / perBatch);
    const copies = Array.from({ length: perBatch }, () => manuscript.cloneNode(true));
    start = performance.now();
    for (const copy of copies) measure(copy, 0);
    cold.push((performance.now() - start) / perBatch);
  }
  typed.remove();
  return { typing, cold, words };
}

/**
 * Answers (a promise) once opening is over: the instant checks' first whole pass painted, when they are on, then a
 * second of frames none longer than 34 ms (or 60 s in all), so that the keys measure typing and not start-up.
 * Answers whether the checks were on and how many marks they registered.
 */
export function settle(checking) {
  const start = performance.now();
  const complete = () => performance.getEntriesByName('writer:checks-complete').length > 0;
  return new Promise((done) => {
    const quiet = () => {
      let quietSince = performance.now();
      let last = quietSince;
      const frame = (now) => {
        if (now - last > 34) quietSince = now;
        last = now;
        if (now - quietSince >= 1000 || now - start > 60000) {
          let marks = 0;
          if (typeof CSS !== 'undefined' && CSS.highlights) {
            for (const [name, highlight] of CSS.highlights) if (name.startsWith('lm-check-')) marks += highlight.size;
          }
          done({ checks: complete(), marks, waited: Math.round(now - start) });
        } else requestAnimationFrame(frame);
      };
      requestAnimationFrame(frame);
    };
    const poll = () => {
      if (!checking || complete() || performance.now() - start > 60000) quiet();
      else setTimeout(poll, 50);
    };
    poll();
  });
}
