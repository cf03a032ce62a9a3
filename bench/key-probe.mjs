// What a key costs, measured inside the page (both engines); the typing and checks benches share it. Each function
// runs as its own source: no closures over the bench's own modules.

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
