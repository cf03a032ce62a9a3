// Typing in a 5,000-word draft, in Chromium (browser preview) and in the desktop program (WebKitGTK):
// key press to the next drawn frame, the editor's measure, and what a burst of keys costs the library.
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { build } from 'vite';
import { By } from 'selenium-webdriver';
import { BENCH_VIEWPORT, builtUi, openPreview } from '../../support/chromium.mjs';
import { appBinary, makeHome, startApp } from '../../support/desktop.mjs';
import { waitFor } from '../../support/wait.mjs';
import { KEYS, libraryText } from '../draft.mjs';
import { installProbe, probeResult } from '../key-probe.mjs';
import { percentile } from '../percentile.mjs';
import { floorMarkup, openBenchDraft, openFloor } from './preview.mjs';
import { settle, timeMeasure } from './probe.mjs';

const ROOT = resolve(import.meta.dirname, '../..');
const APP = process.env.LUMORA_APP ?? appBinary;
// The interface the browser preview serves; LUMORA_UI names another build's to compare.
const UI = process.env.LUMORA_UI ?? builtUi;
const KEY_GAP_MS = 45;
const SETTLE_MS = 2500;
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

/** The word rule's measure as a script of its own, to run on the live editor of either engine. */
async function statsScript() {
  const out = mkdtempSync(join(tmpdir(), 'lumora-bench-stats-'));
  await build({
    configFile: false,
    root: ROOT,
    logLevel: 'silent',
    build: {
      outDir: out,
      emptyOutDir: true,
      lib: { entry: join(ROOT, 'ui/writing/stats/measure.ts'), formats: ['iife'], name: 'LumoraBenchStats', fileName: () => 'stats.js' },
    },
  });
  const source = readFileSync(join(out, 'stats.js'), 'utf8');
  rmSync(out, { recursive: true, force: true });
  return `${source};window.LumoraBenchStats = LumoraBenchStats;`;
}

async function inChromium(stats, { floor = false } = {}) {
  const preview = await openPreview({ ui: UI, copy: true, viewport: BENCH_VIEWPORT });
  try {
    const page = await preview.context.newPage();
    if (floor) {
      // Chromium's own editing of the same text in a bare editable element: the floor under the same machine load.
      await openFloor(page, preview.url);
      await page.evaluate(installProbe);
      await page.keyboard.type(KEYS, { delay: KEY_GAP_MS });
      await sleep(300);
      return await page.evaluate(probeResult);
    }
    const opened = await openBenchDraft(page, preview.url);
    await page.evaluate(installProbe);
    await page.keyboard.type(KEYS, { delay: KEY_GAP_MS });
    await sleep(SETTLE_MS);
    const typed = await page.evaluate(probeResult);
    await page.addScriptTag({ content: stats });
    const measured = await page.evaluate(`(${timeMeasure})(10, 20)`);
    return { ...typed, ...measured, opened };
  } finally {
    await preview.close();
  }
}

async function inWebKit(stats, { floor = false } = {}) {
  const app = await startApp({ binary: APP, home: makeHome('lumora-bench-home-', libraryText()), discardHome: true });
  try {
    const { driver } = app;
    await driver.manage().setTimeouts({ script: 90000 });
    await waitFor(() => driver.executeScript("return !document.getElementById('splash') && !!document.querySelector('.continue-card')"));
    if (floor) {
      await driver.executeScript(
        "for (const s of document.querySelectorAll('link[rel=stylesheet], style')) s.remove(); document.body.innerHTML = arguments[0];",
        floorMarkup(),
      );
    } else {
      await driver.findElement(By.css('.continue-card .button-primary')).click();
      await waitFor(() => driver.executeScript("return document.querySelectorAll('.manuscript p').length === 25"));
    }
    const opened = await driver.executeAsyncScript(
      `const done = arguments[arguments.length - 1]; (${settle})(${!floor}).then(done);`,
    );
    await driver.executeScript(`return (${installProbe})()`);
    // One key at a time, as a person types: WebDriver's round trip already spaces them, often past the editor's
    // pause, so the burst is measured apart below.
    for (const key of KEYS) {
      await driver.actions().sendKeys(key).perform();
      await sleep(KEY_GAP_MS);
    }
    await sleep(SETTLE_MS);
    const typed = await driver.executeScript(`return (${probeResult})()`);
    if (floor) return { ...typed, opened };
    await driver.executeScript(`return (${installProbe})()`);
    await driver.actions().sendKeys(KEYS).perform();
    await sleep(SETTLE_MS);
    const burst = await driver.executeScript(`return (${probeResult})()`);
    await driver.executeScript(stats);
    const measured = await driver.executeScript(`return (${timeMeasure})(10, 20)`);
    return { ...typed, flushes: burst.flushes, saves: burst.saves, ...measured, opened };
  } finally {
    await app.stop();
  }
}

function report(rows) {
  const ms = (n) => (n === undefined || Number.isNaN(n) ? '—' : `${n.toFixed(1)} ms`);
  const lines = [
    ['5,000-word draft, 200 keys', ...rows.map((r) => r.engine), 'target'],
    ['key to next frame, p95', ...rows.map((r) => ms(r.result && percentile(r.result.latencies, 95))), '≤ 16 ms'],
    ['key to next frame, p50', ...rows.map((r) => ms(r.result && percentile(r.result.latencies, 50))), ''],
    ['key to next frame, max', ...rows.map((r) => ms(r.result && Math.max(...r.result.latencies))), ''],
    ['keys seen', ...rows.map((r) => (r.result ? String(r.result.latencies.length) : '—')), String(KEYS.length)],
    ['measureManuscript, typing frame, median', ...rows.map((r) => ms(r.result?.typing && percentile(r.result.typing, 50))), '≤ 4 ms'],
    ['measureManuscript, typing frame, worst', ...rows.map((r) => ms(r.result?.typing && Math.max(...r.result.typing))), '≤ 4 ms'],
    ['measureManuscript, cold, median', ...rows.map((r) => ms(r.result?.cold && percentile(r.result.cold, 50))), '≤ 4 ms'],
    ['measureManuscript, cold, worst', ...rows.map((r) => ms(r.result?.cold && Math.max(...r.result.cold))), '≤ 4 ms'],
    ['words measured', ...rows.map((r) => (r.result?.words ? String(r.result.words) : '—')), ''],
    ['library updates for the burst', ...rows.map((r) => (r.result?.cold ? String(r.result.flushes) : '—')), '= 1'],
    ['library saves for the burst', ...rows.map((r) => (r.result?.cold ? String(r.result.saves) : '—')), '= 1'],
  ];
  const widths = lines[0].map((_, c) => Math.max(...lines.map((l) => l[c].length)));
  for (const line of lines) console.log(line.map((cell, c) => cell.padEnd(widths[c])).join('   '));
  console.log('(floor: the same keys in a bare editable element holding the same text, in the same engine and run;');
  console.log(' in the desktop program the keys go one WebDriver round trip apart, and the burst is sent in one action)');
  const opening = (r) =>
    !r.result?.opened ? '—' : `${r.result.opened.checks ? `checks on, ${r.result.opened.marks} marks near the view` : 'checks off'}, ${(r.result.opened.waited / 1000).toFixed(1)} s after the draft showed`;
  console.log(`(keys start once opening is over: ${rows.filter((r) => !r.engine.includes('floor')).map((r) => `${r.engine} ${opening(r)}`).join('; ')})`);
  for (const r of rows) if (r.error) console.log(`${r.engine}: not measured (${r.error})`);
}

const stats = await statsScript();
const rows = [];
const hasDesktop = () => {
  if (!process.env.DISPLAY) return 'no display';
  return existsSync(APP) || 'the desktop program is not built';
};
const hasChromium = () => existsSync('/usr/bin/chromium') || 'no /usr/bin/chromium';
for (const [engine, run, available] of [
  ['chromium floor', (s) => inChromium(s, { floor: true }), hasChromium],
  ['chromium', inChromium, hasChromium],
  ['webkitgtk floor', (s) => inWebKit(s, { floor: true }), hasDesktop],
  ['webkitgtk', inWebKit, hasDesktop],
]) {
  // LUMORA_BENCH_ENGINES=chromium (or webkitgtk) runs one engine's pair alone.
  if (process.env.LUMORA_BENCH_ENGINES && !process.env.LUMORA_BENCH_ENGINES.split(',').some((e) => engine.startsWith(e))) continue;
  const ok = available();
  if (ok !== true) {
    rows.push({ engine, error: ok });
    continue;
  }
  try {
    rows.push({ engine, result: await run(stats) });
  } catch (error) {
    rows.push({ engine, error: String(error?.message ?? error).split('\n')[0] });
  }
}
report(rows);
