// Where a key's time goes in Chromium: the keys of the typing bench in the same 5,000-word draft, with the engine's own
// counters per key and a trace of them read back as per-key figures: frames, forced layouts by what forced them, the
// elements painted, and the key's road to its frame. Not a test and not the bench's verdict: a tool to find costs.
//
//   node bench/typing/trace.mjs                  the editor, from build/ui (LUMORA_UI names another build)
//   LUMORA_TRACE_FLOOR=1 node bench/typing/trace.mjs   the bare editable element the bench compares with
//   LUMORA_TRACE_KEYS=100, LUMORA_TRACE_OUT=file.json (the raw trace, for DevTools' Performance panel)
import { writeFileSync } from 'node:fs';
import { BENCH_VIEWPORT, builtUi, openPreview } from '../../support/chromium.mjs';
import { KEYS } from '../draft.mjs';
import { installProbe, probeResult } from '../key-probe.mjs';
import { percentile } from '../percentile.mjs';
import { openBenchDraft, openFloor } from './preview.mjs';

const UI = process.env.LUMORA_UI ?? builtUi;
const FLOOR = process.env.LUMORA_TRACE_FLOOR === '1';
const KEY_COUNT = Number(process.env.LUMORA_TRACE_KEYS ?? 100);
const KEY_GAP_MS = 45;
const CATEGORIES = ['devtools.timeline', 'blink', 'disabled-by-default-devtools.timeline', 'disabled-by-default-devtools.timeline.frame', 'cc'];

const perKey = (n) => (n / KEY_COUNT).toFixed(2);

/** The renderer's main thread: the CrRendererMain thread with the most events. */
function mainThread(events) {
  const names = new Map();
  for (const e of events) if (e.ph === 'M' && e.name === 'thread_name') names.set(`${e.pid}:${e.tid}`, e.args.name);
  const counts = new Map();
  for (const e of events) {
    const key = `${e.pid}:${e.tid}`;
    if (names.get(key) === 'CrRendererMain') counts.set(key, (counts.get(key) ?? 0) + 1);
  }
  const [busiest] = [...counts].sort((a, b) => b[1] - a[1])[0];
  return events.filter((e) => `${e.pid}:${e.tid}` === busiest && e.ph === 'X').sort((a, b) => a.ts - b.ts || b.dur - a.dur);
}

const label = (e) => {
  const data = e.args?.data ?? {};
  if (data.type) return `${e.name}(${data.type})`;
  if (data.functionName) return `${e.name}(${data.functionName})`;
  return e.name;
};

// Wrappers that say nothing about who asked for the layout.
const PLUMBING = new Set(['Document::UpdateStyleAndLayout', 'Blink.ForcedStyleAndLayout.UpdateTime', 'LocalFrameView::UpdateStyleAndLayout', 'RunTask', 'AsyncTask Run']);

function summarise(events) {
  const main = mainThread(events);
  const keydowns = main.filter((e) => e.name === 'EventDispatch' && e.args?.data?.type === 'keydown');
  const inputs = main.filter((e) => e.name === 'EventDispatch' && e.args?.data?.type === 'input');
  const frames = main.filter((e) => e.name === 'ProxyMain::BeginMainFrame');
  const handling = [];
  const waiting = [];
  const framing = [];
  for (const key of keydowns) {
    const input = inputs.find((e) => e.ts > key.ts);
    const frame = input && frames.find((e) => e.ts > input.ts);
    if (!frame) continue;
    handling.push((input.ts + input.dur - key.ts) / 1000);
    waiting.push((frame.ts - input.ts - input.dur) / 1000);
    framing.push(frame.dur / 1000);
  }
  const span = keydowns.length > 0 ? [keydowns[0].ts, keydowns[keydowns.length - 1].ts + KEY_GAP_MS * 1000] : [0, 0];
  const inKeys = (e) => e.ts >= span[0] && e.ts < span[1];
  console.log(`frames per key: ${perKey(frames.filter(inKeys).length)}`);
  const ms = (values, p) => percentile(values, p).toFixed(2);
  console.log(`key to its frame, ms (p50 / p95): handling ${ms(handling, 50)} / ${ms(handling, 95)}, waiting ${ms(waiting, 50)} / ${ms(waiting, 95)}, the frame ${ms(framing, 50)} / ${ms(framing, 95)}`);

  // Each forced layout, named by the nearest events around it that are not plumbing.
  const callers = new Map();
  const painted = new Map();
  const stack = [];
  for (const e of main) {
    while (stack.length > 0 && stack[stack.length - 1].ts + stack[stack.length - 1].dur <= e.ts) stack.pop();
    if (inKeys(e) && e.name === 'Document::UpdateStyleAndLayout') {
      const caller = stack.filter((s) => !PLUMBING.has(s.name)).slice(-2).map(label).join(' > ') || '(task)';
      const c = callers.get(caller) ?? { n: 0, ms: 0 };
      c.n++;
      c.ms += e.dur / 1000;
      callers.set(caller, c);
    }
    if (inKeys(e) && e.name === 'Paint' && e.args?.data?.nodeId) {
      const id = e.args.data.nodeId;
      const p = painted.get(id) ?? { n: 0, ms: 0 };
      p.n++;
      p.ms += e.dur / 1000;
      painted.set(id, p);
    }
    stack.push(e);
  }
  console.log('forced style and layout per key, by caller (count, ms):');
  for (const [caller, c] of [...callers].sort((a, b) => b[1].n - a[1].n).slice(0, 12)) {
    console.log(`  ${perKey(c.n).padStart(6)} ${(c.ms / KEY_COUNT).toFixed(3).padStart(7)}  ${caller}`);
  }
  return [...painted].sort((a, b) => b[1].ms - a[1].ms).slice(0, 10);
}

const preview = await openPreview({ ui: UI, copy: true, viewport: BENCH_VIEWPORT });
try {
  const { context } = preview;
  const page = await context.newPage();
  if (FLOOR) {
    await openFloor(page, preview.url);
  } else {
    await openBenchDraft(page, preview.url);
  }
  await page.evaluate(installProbe);
  const cdp = await context.newCDPSession(page);
  await cdp.send('Performance.enable');
  const metrics = async () => Object.fromEntries((await cdp.send('Performance.getMetrics')).metrics.map((m) => [m.name, m.value]));
  const events = [];
  cdp.on('Tracing.dataCollected', (batch) => events.push(...batch.value));
  await cdp.send('Tracing.start', { traceConfig: { includedCategories: CATEGORIES }, transferMode: 'ReportEvents' });
  const before = await metrics();
  await page.keyboard.type(KEYS.slice(0, KEY_COUNT), { delay: KEY_GAP_MS });
  await new Promise((done) => setTimeout(done, 300));
  const after = await metrics();
  const complete = new Promise((done) => cdp.once('Tracing.tracingComplete', done));
  await cdp.send('Tracing.end');
  await complete;
  if (process.env.LUMORA_TRACE_OUT) writeFileSync(process.env.LUMORA_TRACE_OUT, JSON.stringify({ traceEvents: events }));

  const { latencies } = await page.evaluate(probeResult);
  const delta = (name) => (after[name] - before[name]) / KEY_COUNT;
  console.log(`${FLOOR ? 'floor' : 'editor'}, ${KEY_COUNT} keys ${KEY_GAP_MS} ms apart (traced, so slower than the bench)`);
  console.log(`key to next frame: p50 ${percentile(latencies, 50).toFixed(1)} ms, p95 ${percentile(latencies, 95).toFixed(1)} ms`);
  console.log(
    `per key: ${delta('LayoutCount').toFixed(2)} layouts (${(delta('LayoutDuration') * 1000).toFixed(2)} ms), ` +
      `${delta('RecalcStyleCount').toFixed(2)} style recalcs (${(delta('RecalcStyleDuration') * 1000).toFixed(2)} ms), ` +
      `script ${(delta('ScriptDuration') * 1000).toFixed(2)} ms, main thread busy ${(delta('TaskDuration') * 1000).toFixed(2)} ms`,
  );
  const painted = summarise(events);
  await cdp.send('DOM.getDocument', { depth: -1 });
  console.log('painted per key (count, ms), by element:');
  for (const [id, p] of painted) {
    let name = `node ${id}`;
    try {
      const { node } = await cdp.send('DOM.describeNode', { backendNodeId: id });
      const { object } = await cdp.send('DOM.resolveNode', { backendNodeId: id });
      const { result } = await cdp.send('Runtime.callFunctionOn', {
        objectId: object.objectId,
        functionDeclaration: 'function () { return this.parentElement ? [...this.parentElement.children].indexOf(this) : -1; }',
        returnByValue: true,
      });
      const cls = node.attributes?.[node.attributes.indexOf('class') + 1];
      name = `${node.nodeName.toLowerCase()}${node.attributes?.includes('class') ? `.${cls}` : ''}${result.value >= 0 ? ` (child ${result.value})` : ''}`;
    } catch {
      // A node gone since its paint keeps its number.
    }
    console.log(`  ${perKey(p.n).padStart(6)} ${(p.ms / KEY_COUNT).toFixed(3).padStart(7)}  ${name}`);
  }
} finally {
  await preview.close();
}
