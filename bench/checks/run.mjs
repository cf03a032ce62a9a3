// Instant checks, measured in Chromium (browser preview) and in the desktop program (WebKitGTK).
import { existsSync, readdirSync, readFileSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { BENCH_VIEWPORT, builtUi, openPreview } from '../../support/chromium.mjs';
import { appBinary, makeHome, startApp } from '../../support/desktop.mjs';
import { waitFor } from '../../support/wait.mjs';
import { draftContent, KEYS } from '../draft.mjs';
import { installProbe, probeResult } from '../key-probe.mjs';
import { percentile } from '../percentile.mjs';
import { processTree, treePss } from '../process-memory.mjs';
import { essayDraft } from './essay.mjs';

const UI = process.env.LUMORA_UI ?? builtUi;
const APP = process.env.LUMORA_APP ?? appBinary;
const MAIN_APP = process.env.LUMORA_BASELINE_APP;
const KEY_GAP_MS = 45;
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

const WORKER = `/assets/${readdirSync(join(UI, 'assets')).find((f) => /^engine-worker-.*\.js$/.test(f))}`;
// A build from before the checks painted in batches marks only the paint of every block (LUMORA_UI and
// LUMORA_APP name the same build when an older one is measured).
const COMPLETE = readdirSync(join(UI, 'assets')).some((f) => f.endsWith('.js') && readFileSync(join(UI, 'assets', f), 'utf8').includes('writer:checks-complete'))
  ? 'writer:checks-complete'
  : 'writer:checks-painted';
const WASM = `/assets/${readdirSync(join(UI, 'assets')).find((f) => /\.wasm$/.test(f))}`;

// Drafts as students write them: paragraphs of 50 to 110 words with a slip or two each.
const FIRST = essayDraft(1000, 11);
const SECOND = essayDraft(1000, 29);
const LONG = essayDraft(5000, 47);
// The first version of this bench: five 200-word one-sentence paragraphs, each with a wrong article; kept for its
// re-check figure, where the engine's long-sentence rule marks every paragraph whole.
const SYNTHETIC = draftContent(5, 200).replace(/<p>/g, '<p>I saw a apple near the river. ').split('</p>').filter(Boolean).map((p) => p.replace('<p>', ''));
const doc = (id, title, content, words) => {
  const now = Date.now();
  return { id, title, exam: 'ielts_academic', task: 'task2', prompt: 'Bench', content, notes: '', target: 250, timerMinutes: 0,
    timeSpent: 0, words, createdAt: now, updatedAt: now, assessments: [], pending: null };
};
const library = (documents) => JSON.stringify({ format: 'writer.library', version: 2, documents, activity: {} });
const OPEN_LIBRARY = library([doc('one', 'First essay', FIRST.content, FIRST.words), doc('two', 'Second essay', SECOND.content, SECOND.words)]);
const TYPING_LIBRARY = library([doc('typing', 'Typing', LONG.content, LONG.words)]);

/**
 * Runs in the page: the engine's own worker, timed on a whole 1,000-word draft and on one edited paragraph; beside
 * it the WebAssembly's fetch and compile alone, so that the set-up's share of each shows.
 */
async function engineTimes(workerUrl, wasmUrl, paragraphs, synthetic) {
  const fetchStart = performance.now();
  const bytes = await (await fetch(wasmUrl)).arrayBuffer();
  const fetched = performance.now() - fetchStart;
  const compileStart = performance.now();
  await WebAssembly.compile(bytes);
  const compiled = performance.now() - compileStart;
  const worker = new Worker(workerUrl, { type: 'module' });
  let next = 0;
  const settings = { dialect: 'british', words: [], ignored: '' };
  const ask = (texts) =>
    new Promise((done) => {
      const id = ++next;
      const on = (event) => {
        if (event.data.id !== id) return;
        worker.removeEventListener('message', on);
        done(event.data);
      };
      worker.addEventListener('message', on);
      worker.postMessage({ id, op: 'check', settings, texts });
    });
  const timed = async (texts) => {
    const start = performance.now();
    await ask(texts);
    return performance.now() - start;
  };
  const setup = await timed(['Warm up.']);
  const full = [];
  for (let i = 0; i < 7; i++) full.push(await timed(paragraphs.map((p) => `${p} ${i}`)));
  const edited = async (texts) => {
    const times = [];
    for (let i = 0; i < 21; i++) times.push(await timed([texts[i % texts.length].replace(/\w+/, `word${i}`)]));
    return times;
  };
  const one = await edited(paragraphs);
  const oneSynthetic = await edited(synthetic);
  worker.terminate();
  const mid = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
  return { fetched, compiled, setup, full: mid(full), one: mid(one), oneSynthetic: mid(oneSynthetic) };
}

/** Runs in the page: the time from opening a draft's row to the first marks painted. */
function openAndTime(title) {
  performance.clearMarks('writer:checks-painted');
  performance.clearMarks('writer:checks-complete');
  window.__opened = performance.now();
  const row = [...document.querySelectorAll('button.list-row')].find((b) => b.textContent.includes(title));
  row.click();
}
const firstMarks = () => {
  // The first paint with marks in it (a build from before paints carried their count: the first paint).
  const mark = performance.getEntriesByName('writer:checks-painted').find((m) => (m.detail?.marks ?? 1) > 0);
  const painted = mark && [...CSS.highlights.keys()].some((k) => k.startsWith('lm-check-'));
  return painted ? mark.startTime - window.__opened : null;
};
const allMarks = `() => {
  const [mark] = performance.getEntriesByName('${COMPLETE}');
  return mark ? mark.startTime - window.__opened : null;
}`;


function printProfile(profile, label) {
  const self = new Map();
  const byId = new Map(profile.nodes.map((n) => [n.id, n]));
  profile.samples.forEach((id, i) => {
    const frame = byId.get(id).callFrame;
    const key = `${frame.functionName || '(anonymous)'} ${frame.url.split('/').pop()}:${frame.lineNumber}`;
    self.set(key, (self.get(key) ?? 0) + (profile.timeDeltas[i] ?? 0) / 1000);
  });
  const top = [...self].filter(([k]) => !k.startsWith('(idle)')).sort((a, b) => b[1] - a[1]).slice(0, 12);
  console.error(`-- main thread while typing, checks ${label}: ${top.map(([k, ms]) => `${k} ${ms.toFixed(0)} ms`).join('; ')}`);
}

/** Both engines behind one small interface: run a function in the page, click, wait. */
async function chromiumPage(libraryText, fn) {
  const preview = await openPreview({ ui: UI, copy: true, viewport: BENCH_VIEWPORT });
  const { context, url, profile } = preview;
  try {
    const page = await context.newPage();
    const session = {
      async load(prefs) {
        await page.goto(`${url}blank`);
        await page.evaluate(([l, p]) => {
          localStorage.clear();
          localStorage.setItem('writer.prefs.v2', p);
          localStorage.setItem('writer.library.v2', l);
        }, [libraryText, JSON.stringify(prefs)]);
        await page.goto(`${url}?nosplash`);
        await page.locator('.continue-card').waitFor();
      },
      run: (f, ...args) => page.evaluate(`(${f})(...${JSON.stringify(args)})`),
      async type(keys, label) {
        // LUMORA_BENCH_PROFILE: where the page's main thread spends the typing, by function.
        const cdp = process.env.LUMORA_BENCH_PROFILE ? await context.newCDPSession(page) : null;
        if (cdp) {
          await cdp.send('Profiler.enable');
          await cdp.send('Profiler.start');
        }
        await page.keyboard.type(keys, { delay: KEY_GAP_MS });
        if (cdp) printProfile((await cdp.send('Profiler.stop')).profile, label);
      },
      pss: (label) => {
        const browser = chromiumBrowser(profile);
        if (!browser) return null;
        smapsBreakdown(browser, true, `Chromium, ${label}`);
        return treePss(browser, true);
      },
    };
    return await fn(session);
  } finally {
    await preview.close();
  }
}

/** Chromium's browser process: the one given this profile that is no helper (`--type=`). */
function chromiumBrowser(profile) {
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const args = readFileSync(`/proc/${name}/cmdline`, 'utf8').split('\0');
      // Chromium rewrites its helpers' command lines into one string, so the test is on the whole text.
      const line = args.join(' ');
      if (line.includes(profile) && /chrom/i.test(line) && !line.includes('--type=')) return Number(name);
    } catch {
      // gone meanwhile
    }
  }
  return null;
}

/**
 * Where a process tree's memory is, with LUMORA_BENCH_SMAPS set: per process, its PSS and its largest mappings
 * (a reservation of gigabytes is a WebAssembly memory; the JIT's code is one anonymous executable region).
 */
function smapsBreakdown(root, self, label) {
  if (!process.env.LUMORA_BENCH_SMAPS || !root) return;
  const pids = processTree(root, self);
  console.error(`-- ${label}`);
  for (const pid of pids) {
    let text;
    try {
      text = readFileSync(`/proc/${pid}/smaps`, 'utf8');
    } catch {
      continue;
    }
    const kind = /--type=(\S+)/.exec(readFileSync(`/proc/${pid}/cmdline`, 'utf8'));
    const name = `${readFileSync(`/proc/${pid}/comm`, 'utf8').trim()}${kind ? ` (${kind[1].replace(/\0.*/, '')})` : ''}`;
    const maps = [];
    let current = null;
    for (const line of text.split('\n')) {
      const head = /^([0-9a-f]+)-([0-9a-f]+) (\S+) \S+ \S+ \S+\s*(.*)$/.exec(line);
      if (head) {
        current = { perms: head[3], name: head[4] || '[anon]', size: (parseInt(head[2], 16) - parseInt(head[1], 16)) / 1024, pss: 0 };
        maps.push(current);
        continue;
      }
      const pss = /^Pss:\s+(\d+)/.exec(line);
      if (pss && current) current.pss = Number(pss[1]);
    }
    const total = maps.reduce((sum, m) => sum + m.pss, 0);
    if (total < 4096) continue;
    const byName = new Map();
    for (const m of maps) {
      // Anonymous mappings are told apart by size and rights; file ones by name.
      const key = m.name === '[anon]' ? (m.size >= 1 << 22 ? `[anon ${(m.size / 1048576).toFixed(0)} GB ${m.perms}]` : `[anon ${m.perms}]`) : m.name;
      byName.set(key, (byName.get(key) ?? 0) + m.pss);
    }
    const top = [...byName].sort((a, b) => b[1] - a[1]).slice(0, 6);
    console.error(`  ${name} ${pid}: ${(total / 1024).toFixed(0)} MB — ${top.map(([k, v]) => `${k} ${(v / 1024).toFixed(1)}`).join(', ')}`);
  }
}

async function webkitPage(libraryText, fn) {
  const app = await startApp({ binary: APP, home: makeHome('lumora-bench-home-', libraryText), discardHome: true });
  const { driver } = app;
  await driver.manage().setTimeouts({ script: 120000 });
  try {
    const session = {
      async load(prefs) {
        // The preferences live in the web view's storage: written, then the page starts again on them.
        await waitFor(() => driver.executeScript("return !document.getElementById('splash')"), { timeout: 60000 });
        await driver.executeScript("localStorage.setItem('writer.prefs.v2', arguments[0])", JSON.stringify(prefs));
        await driver.navigate().refresh();
        await waitFor(() => driver.executeScript("return !document.getElementById('splash') && !!document.querySelector('.continue-card')"), { timeout: 60000 });
      },
      run: (f, ...args) => driver.executeAsyncScript(
        `const done = arguments[arguments.length - 1]; Promise.resolve((${f})(...arguments[0])).then(done, (e) => done(String(e)));`, args),
      async type(keys) {
        for (const key of keys) {
          await driver.actions().sendKeys(key).perform();
          await sleep(KEY_GAP_MS);
        }
      },
      pss: (label) => {
        smapsBreakdown(app.pid, true, `WebKitGTK, ${label}`);
        return treePss(app.pid, true);
      },
    };
    return await fn(session);
  } finally {
    await app.stop();
  }
}

const waitValue = async (session, f, timeout = 60000) => {
  const end = Date.now() + timeout;
  for (;;) {
    const value = await session.run(f);
    if (value !== null && value !== undefined) return value;
    if (Date.now() > end) return NaN;
    await sleep(50);
  }
};

async function measure(withPage) {
  const out = {};
  if (process.env.LUMORA_BENCH_ONLY === 'typing') return typingOnly(withPage, out);
  // Opening: the first editor of the run sets the engine up; the next draft finds it ready.
  await withPage(OPEN_LIBRARY, async (s) => {
    await s.load({ lang: 'en' });
    await s.run(openAndTime, 'First essay');
    out.openFirst = await waitValue(s, firstMarks);
    out.openFirstAll = await waitValue(s, allMarks);
    await sleep(500);
    out.pssOn = s.pss('checks on');
    await s.run(() => document.querySelector('.editor-back').click());
    await waitValue(s, () => document.querySelector('button.list-row') ? true : null);
    await s.run(openAndTime, 'Second essay');
    out.openNext = await waitValue(s, firstMarks);
    out.openNextAll = await waitValue(s, allMarks);
    out.engine = await s.run(engineTimes, WORKER, WASM, FIRST.texts, SYNTHETIC);
  });
  await withPage(OPEN_LIBRARY, async (s) => {
    await s.load({ lang: 'en', instantChecks: false });
    await s.run(() => [...document.querySelectorAll('button.list-row')].find((b) => b.textContent.includes('First essay')).click());
    await waitValue(s, () => document.querySelector('.manuscript p') ? true : null);
    await sleep(2500);
    out.pssOff = s.pss('checks off');
  });
  // The engine's times and memory alone, for comparing builds quickly.
  if (process.env.LUMORA_BENCH_ONLY === 'engine') return { ...out, typing: { on: [], off: [] } };
  return typingOnly(withPage, out);
}

async function typingOnly(withPage, out) {
  // Typing: the same 5,000-word draft with the checks on, then off, twice each, alternating.
  out.typing = { on: [], off: [] };
  for (const round of ['on', 'off', 'on', 'off']) {
    await withPage(TYPING_LIBRARY, async (s) => {
      await s.load({ lang: 'en', instantChecks: round === 'on' });
      await s.run(() => document.querySelector('.continue-card .button-primary').click());
      await waitValue(s, `() => document.querySelectorAll('.manuscript p').length === ${LONG.texts.length} ? true : null`);
      if (round === 'on') await waitValue(s, `() => performance.getEntriesByName('${COMPLETE}').length > 0 ? true : null`, 120000);
      if (round === 'on' && process.env.LUMORA_BENCH_CLEAR) await s.run(() => CSS.highlights.clear());
      // Typing is measured once the engine has settled (its code is optimised on other threads for some seconds after
      // its first checks; first marks measure the opening): both rounds wait alike.
      await sleep(Number(process.env.LUMORA_BENCH_SETTLE_MS ?? 5000));
      await s.run(installProbe);
      await s.type(KEYS, round);
      await sleep(1500);
      out.typing[round].push(...(await s.run(probeResult)).latencies);
    });
  }
  return out;
}

function report(rows) {
  const ms = (n) => (typeof n === 'number' && !Number.isNaN(n) ? `${n.toFixed(1)} ms` : '—');
  const mb = (n) => (typeof n === 'number' ? `${n.toFixed(0)} MB` : '—');
  const ratio = (a, b) => (a && b ? `${(a / b).toFixed(2)}×` : '—');
  const lines = [
    ['instant checks', ...rows.map((r) => r.engine), 'target'],
    ['engine set-up in the worker', ...rows.map((r) => ms(r.result.engine?.setup)), '(seconds)'],
    ['  of which fetch / compile of the WebAssembly', ...rows.map((r) => `${ms(r.result.engine?.fetched)} / ${ms(r.result.engine?.compiled)}`), ''],
    ['re-check of one edited paragraph, median (200-word sentence)', ...rows.map((r) => `${ms(r.result.engine?.one)} (${ms(r.result.engine?.oneSynthetic)})`), '≤ 20 ms'],
    ['full check of 1,000 words, median', ...rows.map((r) => ms(r.result.engine?.full)), '≤ 150 ms'],
    ['open 1,000 words to first marks (all marks), first editor', ...rows.map((r) => `${ms(r.result.openFirst)} (${ms(r.result.openFirstAll)})`), '≤ 3000 ms'],
    ['open 1,000 words to first marks (all marks), next draft', ...rows.map((r) => `${ms(r.result.openNext)} (${ms(r.result.openNextAll)})`), '≤ 300 ms'],
    ['typing 5,000 words, p50 on / off', ...rows.map((r) => `${ratio(percentile(r.result.typing.on, 50), percentile(r.result.typing.off, 50))} (${ms(percentile(r.result.typing.on, 50))} / ${ms(percentile(r.result.typing.off, 50))})`), '≤ 1.05×'],
    ['typing 5,000 words, p95 on / off', ...rows.map((r) => `${ratio(percentile(r.result.typing.on, 95), percentile(r.result.typing.off, 95))} (${ms(percentile(r.result.typing.on, 95))} / ${ms(percentile(r.result.typing.off, 95))})`), '≤ 1.05×'],
    ['PSS with checks on / off', ...rows.map((r) => (r.result.pssOn ? `+${mb(r.result.pssOn - r.result.pssOff)} (${mb(r.result.pssOn)} / ${mb(r.result.pssOff)})` : '—')), '≤ +60 MB'],
  ];
  const widths = lines[0].map((_, i) => Math.max(...lines.map((l) => String(l[i]).length)));
  for (const line of lines) console.log(line.map((cell, i) => String(cell).padEnd(widths[i])).join('  '));
  if (MAIN_APP && existsSync(MAIN_APP)) {
    const grown = (statSync(APP).size - statSync(MAIN_APP).size) / 1024 / 1024;
    console.log(`executable: ${(statSync(APP).size / 1048576).toFixed(1)} MB, grown by ${grown.toFixed(1)} MB against ${MAIN_APP} (target ≤ 8 MB)`);
  }
}

const rows = [];
const only = process.env.LUMORA_BENCH_ENGINES?.split(',') ?? ['chromium', 'webkit'];
if (only.includes('chromium')) rows.push({ engine: 'Chromium', result: await measure(chromiumPage) });
if (only.includes('webkit')) rows.push({ engine: 'WebKitGTK', result: await measure(webkitPage) });
report(rows);
