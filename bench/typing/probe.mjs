// Runs inside the page (both engines), as the source of a function: no closures over the bench's own modules.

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
