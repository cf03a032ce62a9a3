// The library at scale in the desktop program (WebKitGTK): libraries of 10 to 3,000 drafts and one of about 24 MiB.
// For each: start-up to interactive and memory, the main thread's task per autosave, frames while typing a word
// every 1.5 s (each pause autosaves), and opening and searching the drafts list. Given SCALE_BASELINE (another
// build of the program), both builds are measured in the same run, size by size.
import { readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { By } from 'selenium-webdriver';
import { appBinary, makeHome, startApp } from '../../support/desktop.mjs';
import { waitFor } from '../../support/wait.mjs';
import { percentile } from '../percentile.mjs';
import { libraryOfSize, libraryText } from './library.mjs';
import { installRecorder, openDraftsList, recorderResult, searchDrafts, waitQuiet } from './probe.mjs';

const APP = process.env.LUMORA_APP ?? appBinary;
const BASELINE = process.env.SCALE_BASELINE;
const WORDS = Number(process.env.SCALE_WORDS ?? 8);
const WORD_GAP_MS = 1500;
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

const SIZES = [
  { name: '10 drafts', make: () => libraryText(10) },
  { name: '300 drafts', make: () => libraryText(300) },
  { name: '1,000 drafts', make: () => libraryText(1000) },
  // Two full assessments a draft would take 3,000 drafts past the largest library the host accepts (25 MiB).
  { name: '3,000 drafts, 1 quick check each', make: () => libraryText(3000, ['quick']) },
  { name: '24 MiB, 6 assessments each', make: () => libraryOfSize(24 * 1024 * 1024, ['full', 'quick', 'full', 'full', 'quick', 'full']).text },
];

/** The program and its web process, found by their private data folder. */
function programPids(dataDir, binary) {
  const pids = [];
  for (const pid of readdirSync('/proc').filter((name) => /^\d+$/.test(name))) {
    try {
      if (!readFileSync(`/proc/${pid}/environ`, 'latin1').split('\0').includes(`LUMORA_WRITER_DIR=${dataDir}`)) continue;
      const command = readFileSync(`/proc/${pid}/cmdline`, 'latin1');
      if (command.startsWith(binary) || command.includes('WebKitWebProcess')) pids.push(Number(pid));
    } catch {
      // The process ended or is not ours to read.
    }
  }
  return pids;
}

function residentMiB(pids) {
  let kib = 0;
  for (const pid of pids) {
    try {
      kib += Number(/VmRSS:\s+(\d+)/.exec(readFileSync(`/proc/${pid}/status`, 'latin1'))?.[1] ?? 0);
    } catch {
      // The process ended.
    }
  }
  return kib / 1024;
}

/** With SCALE_LOG, what the window showed when a step did not come: /tmp/scale-<stage>.png. */
async function failureShot(driver, stage) {
  if (!process.env.SCALE_LOG) return;
  try {
    writeFileSync(`/tmp/scale-${stage}.png`, await driver.takeScreenshot(), 'base64');
    console.error(`${stage} failed; the window is in /tmp/scale-${stage}.png`);
  } catch {
    // The window is gone.
  }
}

/** Ends the program, and by its own id when closing the session left it running (a slow build can be late to answer). */
async function stopProgram(app, dataDir, binary) {
  const pids = programPids(dataDir, binary);
  await app.stop();
  for (const pid of pids) {
    try {
      process.kill(pid);
    } catch {
      // It had ended.
    }
  }
}

/** The program on a fresh data folder holding `text` as its library. */
async function startWithLibrary(binary, text) {
  const app = await startApp({ binary, home: makeHome('lumora-bench-home-', text), discardHome: true });
  // A slow build can take longer than WebDriver's default half minute to draw thousands of drafts.
  await app.driver.manage().setTimeouts({ script: 180000 });
  return { app, dataDir: app.home.data };
}

/**
 * The library as the program writes it, after one edit: a student's library has been saved by the program before,
 * and the bench's own generated text need not be written as the program writes it.
 */
async function writtenByTheProgram(binary, text) {
  const { app, dataDir } = await startWithLibrary(binary, text);
  try {
    const { driver } = app;
    await waitFor(() => driver.executeScript("return !document.getElementById('splash') && !!document.querySelector('.continue-card')"), { timeout: 120000 });
    await driver.executeAsyncScript(`(${openDraftsList})(arguments[0])`);
    await driver.findElement(By.css('.draft-list .draft-open')).click();
    await waitFor(() => driver.executeScript("return document.querySelectorAll('.manuscript p').length > 3"));
    await driver.executeScript(`return (${installRecorder})()`);
    await driver.actions().sendKeys(' settled').perform();
    const file = join(dataDir, 'writer-library.json');
    return await waitFor(() => {
      const now = readFileSync(file, 'utf8');
      return now.includes(' settled') ? now : null;
    }, { timeout: 120000 });
  } catch (error) {
    await failureShot(app.driver, 'settle');
    throw error;
  } finally {
    await stopProgram(app, dataDir, binary);
  }
}

async function measure(binary, text) {
  const began = Date.now();
  const log = (what) => process.env.SCALE_LOG && console.error(`${((Date.now() - began) / 1000).toFixed(1)} s: ${what}`);
  const { app, dataDir } = await startWithLibrary(binary, text);
  try {
    const { driver } = app;
    const interactive = await waitFor(
      () => driver.executeScript("const m = performance.getEntriesByName('writer:interactive')[0]; return m ? m.startTime : 0;"),
      { timeout: 120000 },
    );
    await waitFor(() => driver.executeScript("return !document.getElementById('splash') && !!document.querySelector('.continue-card')"));
    await sleep(1000);
    log('interactive');
    const memory = residentMiB(programPids(dataDir, binary));
    const [open, rows] = await driver.executeAsyncScript(`(${openDraftsList})(arguments[0])`);
    await sleep(500);
    const [search, found] = await driver.executeAsyncScript(`(${searchDrafts})(arguments[0], arguments[1])`, 'cities');
    log('searched');
    await driver.findElement(By.css('.draft-list .draft-open')).click();
    await waitFor(() => driver.executeScript("return document.querySelectorAll('.manuscript p').length > 3"));
    log('draft open');
    log(`quiet after opening the draft: ${await driver.executeAsyncScript(`(${waitQuiet})(arguments[0])`)} ms`);
    await driver.executeScript(`return (${installRecorder})()`);
    for (let w = 0; w < WORDS; w++) {
      await driver.actions().sendKeys(' word').perform();
      await sleep(WORD_GAP_MS);
    }
    await sleep(1000);
    log('typed');
    const typing = await driver.executeScript(`return (${recorderResult})()`);
    if (process.env.SCALE_LOG) {
      const t0 = typing.timeline.keys[0] ?? 0;
      const at = (list) => list.map((x) => Math.round((Array.isArray(x) ? x[0] : x) - t0));
      log(`long frames (end, ms): ${JSON.stringify(typing.timeline.longFrames.map(([end, f]) => [Math.round(end - t0), Math.round(f)]))}`);
      log(`keys: ${JSON.stringify(at(typing.timeline.keys))}`);
      log(`saves: ${JSON.stringify(at(typing.timeline.saves))}`);
    }
    log(`save tasks (${typing.saveKinds.join(', ')}), before the request / the request's call / after it: ${JSON.stringify(typing.saveParts.map((p) => p.map(Math.round)))}`);
    return { interactive, memory, ...typing, open, rows, search, found };
  } catch (error) {
    await failureShot(app.driver, 'measure');
    throw error;
  } finally {
    await stopProgram(app, dataDir, binary);
  }
}

const ms = (n) => (n === undefined || Number.isNaN(n) ? '—' : `${Math.round(n)} ms`);
const builds = [['this build', APP], ...(BASELINE ? [['baseline', BASELINE]] : [])];
const rows = [];
// SCALE_SIZES=0,2 measures only those rows of the table.
const chosen = process.env.SCALE_SIZES ? process.env.SCALE_SIZES.split(',').map((i) => SIZES[Number(i)]) : SIZES;
for (const size of chosen) {
  const text = size.make();
  const mib = Buffer.byteLength(text) / 1048576;
  for (const [build, binary] of builds) {
    try {
      const r = await measure(binary, await writtenByTheProgram(binary, text));
      rows.push([
        size.name, `${mib.toFixed(1)} MiB`, build, ms(r.interactive), `${Math.round(r.memory)} MiB`,
        `${ms(percentile(r.saveTasks, 50))} / ${ms(Math.max(...r.saveTasks))} (${r.saveTasks.length})`,
        ms(Math.max(...r.frames)), ms(percentile(r.frames, 99)), `${ms(r.open)} (${r.rows} rows)`, `${ms(r.search)} (${r.found})`,
      ]);
    } catch (error) {
      rows.push([size.name, `${mib.toFixed(1)} MiB`, build, `not measured: ${String(error?.message ?? error).split('\n')[0]}`]);
    }
  }
}
const head = ['library', 'size', 'build', 'to interactive', 'memory', 'autosave task p50 / max (saves)', 'longest frame', 'p99 frame', 'drafts list', 'search (found)'];
const table = [head, ...rows];
const widths = head.map((_, c) => Math.max(...table.map((row) => (row[c] ?? '').length)));
for (const row of table) console.log(row.map((cell, c) => (cell ?? '').padEnd(widths[c])).join('  '));
console.log(`(typing: ${WORDS} words, one every ${WORD_GAP_MS / 1000} s, each pause autosaving; memory: the program and its`);
console.log(' web process, resident, on the home screen; targets: at 1,000 drafts start-up and the drafts list ≤ 1.5× the');
console.log(' 10-draft figure; at about 20 MiB the longest and p99 frame ≤ 1.5× the 10-draft figures)');
