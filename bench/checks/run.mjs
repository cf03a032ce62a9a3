// Instant checks, measured in Chromium (browser preview) and in the desktop program (WebKitGTK).
import { cpSync, existsSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { chromium } from 'playwright-core';
import { By } from 'selenium-webdriver';
import { startDesktop, waitFor } from '../typing/desktop.mjs';
import { draftContent, KEYS } from '../typing/draft.mjs';
import { installProbe, probeResult } from '../typing/probe.mjs';
import { serve } from '../typing/static-server.mjs';

const ROOT = resolve(import.meta.dirname, '../..');
const APP = process.env.LUMORA_APP ?? join(ROOT, 'build/host/host/lumora-writer');
const MAIN_APP = process.env.LUMORA_BASELINE_APP;
const KEY_GAP_MS = 45;
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const percentile = (xs, p) => [...xs].sort((a, b) => a - b)[Math.min(xs.length - 1, Math.ceil((p / 100) * xs.length) - 1)];

const WORKER = `/assets/${readdirSync(join(ROOT, 'build/ui/assets')).find((f) => /^engine-worker-.*\.js$/.test(f))}`;

// 1,000 words in five paragraphs, each with a wrong article so that there is something to mark.
const essay = (seedWord) =>
  draftContent(5, 200).replace(/<p>/g, `<p>I saw a apple near the ${seedWord}. `);
const doc = (id, title, content, words) => {
  const now = Date.now();
  return { id, title, exam: 'ielts_academic', task: 'task2', prompt: 'Bench', content, notes: '', target: 250, timerMinutes: 0,
    timeSpent: 0, words, createdAt: now, updatedAt: now, assessments: [], pending: null };
};
const library = (documents) => JSON.stringify({ format: 'writer.library', version: 2, documents, activity: {} });
const OPEN_LIBRARY = library([doc('one', 'First essay', essay('river'), 1030), doc('two', 'Second essay', essay('market'), 1030)]);
const TYPING_LIBRARY = library([doc('typing', 'Typing', draftContent(), 5000)]);

/** Runs in the page: the engine's own worker, timed on a whole 1,000-word draft and on one edited paragraph. */
async function engineTimes(workerUrl, paragraphs) {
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
  const one = [];
  for (let i = 0; i < 21; i++) one.push(await timed([paragraphs[i % paragraphs.length].replace(/\w+/, `word${i}`)]));
  worker.terminate();
  const mid = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
  return { setup, full: mid(full), one: mid(one) };
}

const PARAGRAPHS = essay('river').split('</p>').filter(Boolean).map((p) => p.replace('<p>', ''));

/** Runs in the page: the time from opening a draft's row to the first marks painted. */
function openAndTime(title) {
  performance.clearMarks('writer:checks-painted');
  window.__opened = performance.now();
  const row = [...document.querySelectorAll('button.list-row')].find((b) => b.textContent.includes(title));
  row.click();
}
const firstMarks = () => {
  const [mark] = performance.getEntriesByName('writer:checks-painted');
  const painted = mark && [...CSS.highlights.keys()].some((k) => k.startsWith('lm-check-'));
  return painted ? mark.startTime - window.__opened : null;
};


/** Both engines behind one small interface: run a function in the page, click, wait. */
async function chromiumPage(libraryText, fn) {
  const ui = mkdtempSync(join(tmpdir(), 'lumora-bench-ui-'));
  cpSync(join(ROOT, 'build/ui'), ui, { recursive: true });
  const { url, server } = await serve(ui);
  const profile = mkdtempSync(join(tmpdir(), 'lumora-bench-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: '/usr/bin/chromium', headless: true, viewport: { width: 1440, height: 900 },
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking'],
  });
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
      type: (keys) => page.keyboard.type(keys, { delay: KEY_GAP_MS }),
      pss: () => null,
    };
    return await fn(session);
  } finally {
    await context.close();
    server.close();
    rmSync(profile, { recursive: true, force: true });
    rmSync(ui, { recursive: true, force: true });
  }
}

/** PSS of a process and all its descendants, in MB. */
function treePss(root) {
  const children = new Map();
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = readFileSync(`/proc/${name}/stat`, 'utf8');
      const ppid = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      children.set(ppid, [...(children.get(ppid) ?? []), Number(name)]);
    } catch {
      // gone meanwhile
    }
  }
  let kb = 0;
  const walk = (pid) => {
    try {
      const m = /^Pss:\s+(\d+)/m.exec(readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8'));
      if (m) kb += Number(m[1]);
    } catch {
      // gone meanwhile
    }
    for (const child of children.get(pid) ?? []) walk(child);
  };
  for (const child of children.get(root) ?? []) walk(child);
  return kb / 1024;
}

async function webkitPage(libraryText, fn) {
  const app = await startDesktop(APP, (data) => writeFileSync(join(data, 'writer-library.json'), libraryText));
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
      pss: () => treePss(app.pid),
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
    await sleep(500);
    out.pssOn = s.pss();
    await s.run(() => document.querySelector('.editor-back').click());
    await waitValue(s, () => document.querySelector('button.list-row') ? true : null);
    await s.run(openAndTime, 'Second essay');
    out.openNext = await waitValue(s, firstMarks);
    out.engine = await s.run(engineTimes, WORKER, PARAGRAPHS);
  });
  await withPage(OPEN_LIBRARY, async (s) => {
    await s.load({ lang: 'en', instantChecks: false });
    await s.run(() => [...document.querySelectorAll('button.list-row')].find((b) => b.textContent.includes('First essay')).click());
    await waitValue(s, () => document.querySelector('.manuscript p') ? true : null);
    await sleep(2500);
    out.pssOff = s.pss();
  });
  return typingOnly(withPage, out);
}

async function typingOnly(withPage, out) {
  // Typing: the same 5,000-word draft with the checks on, then off, twice each, alternating.
  out.typing = { on: [], off: [] };
  for (const round of ['on', 'off', 'on', 'off']) {
    await withPage(TYPING_LIBRARY, async (s) => {
      await s.load({ lang: 'en', instantChecks: round === 'on' });
      await s.run(() => document.querySelector('.continue-card .button-primary').click());
      await waitValue(s, () => document.querySelectorAll('.manuscript p').length === 25 ? true : null);
      if (round === 'on') await waitValue(s, () => performance.getEntriesByName('writer:checks-painted').length > 0 ? true : null, 120000);
      if (round === 'on' && process.env.LUMORA_BENCH_CLEAR) await s.run(() => CSS.highlights.clear());
      await sleep(500);
      await s.run(installProbe);
      await s.type(KEYS);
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
    ['re-check of one edited paragraph, median', ...rows.map((r) => ms(r.result.engine?.one)), '≤ 20 ms'],
    ['full check of 1,000 words, median', ...rows.map((r) => ms(r.result.engine?.full)), '≤ 150 ms'],
    ['open 1,000 words to first marks, first editor', ...rows.map((r) => ms(r.result.openFirst)), '≤ 3000 ms'],
    ['open 1,000 words to first marks, next draft', ...rows.map((r) => ms(r.result.openNext)), '≤ 300 ms'],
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
