// Runs inside the page, as the source of a function: no closures over the bench's own modules.

/**
 * Records every frame's length (requestAnimationFrame to requestAnimationFrame) and every stretch in which the main
 * thread ran no timer for longer than a frame; notes when each library save leaves for the host.
 */
export function installRecorder() {
  const recorder = { frames: [], frameEnds: [], keys: [], stalls: [], saves: [], saveKinds: [], fetchCalls: [], running: true };
  document.addEventListener('keydown', () => recorder.keys.push(performance.now()), true);
  window.__scale = recorder;
  let lastFrame = performance.now();
  const frame = (now) => {
    recorder.frames.push(now - lastFrame);
    recorder.frameEnds.push(now);
    lastFrame = now;
    if (recorder.running) requestAnimationFrame(frame);
  };
  requestAnimationFrame(frame);
  let lastTick = performance.now();
  const tick = () => {
    const now = performance.now();
    if (now - lastTick > 12) recorder.stalls.push([lastTick, now]);
    lastTick = now;
    if (recorder.running) setTimeout(tick, 0);
  };
  setTimeout(tick, 0);
  const original = window.fetch;
  window.fetch = function (input, init) {
    const kind = /ipc\/(library_save(?:_changes)?)$/.exec(String(input))?.[1];
    if (!kind) return original.call(this, input, init);
    recorder.saveKinds.push(kind === 'library_save' ? 'whole' : 'changes');
    const at = performance.now();
    const sent = original.call(this, input, init);
    recorder.saves.push(at);
    recorder.fetchCalls.push([at, performance.now() - at]);
    return sent;
  };
  // The caret at the end of the draft's third paragraph, as if the student had clicked there.
  const manuscript = document.querySelector('.manuscript');
  const block = manuscript.querySelectorAll('p')[2];
  manuscript.focus();
  const range = document.createRange();
  range.selectNodeContents(block);
  range.collapse(false);
  getSelection().removeAllRanges();
  getSelection().addRange(range);
  return true;
}

/** Frame lengths, and for each save the stall of the main thread it fell in (the task that serialised and sent it). */
export function recorderResult() {
  const recorder = window.__scale;
  recorder.running = false;
  const saveTasks = recorder.saves.map((at) => {
    const stall = recorder.stalls.find(([from, to]) => from <= at && at <= to);
    return stall ? stall[1] - stall[0] : 0;
  });
  // Where each save's task went: before the request (serialising), and the request's own call.
  const saveParts = recorder.fetchCalls.map(([at, call]) => {
    const stall = recorder.stalls.find(([from, to]) => from <= at && at <= to);
    return stall ? [at - stall[0], call, stall[1] - at - call] : [0, call, 0];
  });
  // Frames over 50 ms, as [end, length], beside the keys and the saves, for reading where long frames come from.
  const longFrames = recorder.frames.map((f, i) => [recorder.frameEnds[i], f]).filter(([, f]) => f > 50);
  return {
    frames: recorder.frames.slice(1),
    saveTasks,
    saveParts,
    saveKinds: recorder.saveKinds,
    timeline: { longFrames, keys: recorder.keys, saves: recorder.saves },
  };
}

/** Opens the drafts list from the sidebar; answers (asynchronously) the time to the frame that shows its rows. */
export function openDraftsList(done) {
  const item = [...document.querySelectorAll('.nav-item')].find((el) => el.querySelector('.nav-badge'));
  const start = performance.now();
  item.click();
  // The list's first frame and the rows drawn in it (more come as the list scrolls).
  const check = () => {
    if (document.querySelector('.draft-list .draft-row')) {
      requestAnimationFrame(() => setTimeout(() => done([performance.now() - start, document.querySelectorAll('.draft-row').length]), 0));
    } else setTimeout(check, 0);
  };
  check();
}

/**
 * Types `query` into the drafts search at once; answers the time to the frame after the list changed and how many
 * drafts it found (each row tells the list's length; only those near the view are drawn).
 */
export function searchDrafts(query, done) {
  const input = document.querySelector('.drafts-tools input[type=search]');
  const listed = () => Number(document.querySelector('.draft-row')?.getAttribute('aria-setsize') ?? 0);
  const before = listed();
  const start = performance.now();
  input.value = query;
  input.dispatchEvent(new Event('input', { bubbles: true }));
  const check = () => {
    const found = listed();
    if (found !== before || performance.now() - start > 10000) {
      requestAnimationFrame(() => setTimeout(() => done([performance.now() - start, found]), 0));
    } else setTimeout(check, 0);
  };
  check();
}

/**
 * Answers once the page has drawn a second of frames none longer than 34 ms (or after 20 s): opening a draft starts
 * work of its own (the instant checks' engine, the first marks), and the typing figures are about typing.
 */
export function waitQuiet(done) {
  const start = performance.now();
  let quietSince = start;
  let last = start;
  const frame = (now) => {
    if (now - last > 34) quietSince = now;
    last = now;
    if (now - quietSince >= 1000 || now - start > 20000) done(Math.round(now - start));
    else requestAnimationFrame(frame);
  };
  requestAnimationFrame(frame);
}
