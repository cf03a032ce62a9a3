// Corrections marked in a 1,000-word draft (40 of them) and the report screen of a result with 11 criteria and
// 40 corrections, in Chromium (browser preview) and in the desktop program (WebKitGTK, through WebKitWebDriver).
// Drives the real screens: the Feedback tab paints the marks and repaints them after edits; "Open the full
// report" changes the route.
import { existsSync } from 'node:fs';
import { By } from 'selenium-webdriver';
import { openPreview } from '../../support/chromium.mjs';
import { appBinary, makeHome, startApp } from '../../support/desktop.mjs';
import { waitFor } from '../../support/wait.mjs';
import { libraryText } from './library.mjs';
import { backToFeedback, clockStep, editAndCollect, installHighlightProbe, openFeedback, openReport } from './probe.mjs';
import { percentile } from '../percentile.mjs';

const launches = Number(process.argv[2] ?? 3);
const EDITS = 16;
const EDIT_GAP_MS = 750;
const REPORT_OPENS = 8;
const SETTLE_MS = 700;
const ISSUES = 40;

/** The measuring session, the same in both engines; `run(fn, ...args)` runs a page function and awaits it. */
async function session(run) {
  const step = await run(clockStep);
  const marked = await run(openFeedback);
  await run(installHighlightProbe);
  const highlights = await run(editAndCollect, EDITS, EDIT_GAP_MS);
  await run(backToFeedback, SETTLE_MS);
  const cold = await run(openReport);
  const warm = [];
  for (let i = 0; i < REPORT_OPENS; i++) {
    await run(backToFeedback, SETTLE_MS);
    warm.push(await run(openReport));
  }
  return { step, marked, highlights, cold: [cold.frame], warm: warm.map((w) => w.frame), inPage: warm.map((w) => w.inPage) };
}

async function inChromium() {
  const preview = await openPreview();
  try {
    const page = await preview.context.newPage();
    await page.goto(`${preview.url}blank`);
    await page.evaluate((library) => {
      localStorage.clear();
      localStorage.setItem('writer.prefs.v2', JSON.stringify({ lang: 'en' }));
      localStorage.setItem('writer.library.v2', library);
    }, libraryText());
    await page.goto(`${preview.url}?nosplash`);
    await page.locator('.continue-card .button-primary').click();
    return await session((fn, ...args) => page.evaluate(`(${fn})(...${JSON.stringify(args)})`));
  } finally {
    await preview.close();
  }
}

async function inWebKit() {
  const app = await startApp({ home: makeHome('lumora-bench-', libraryText()) });
  try {
    const { driver } = app;
    await driver.manage().setTimeouts({ script: 120000 });
    await waitFor(() => driver.executeScript("return !document.getElementById('splash') && !!document.querySelector('.continue-card')"), { timeout: 30000 });
    const [english] = await driver.findElements(By.xpath("//button[normalize-space()='EN']"));
    if (english) await english.click();
    await driver.findElement(By.css('.continue-card .button-primary')).click();
    const run = async (fn, ...args) => {
      const answer = await driver.executeAsyncScript(
        `const done = arguments[arguments.length - 1];
         Promise.resolve().then(() => (${fn})(...arguments[0])).then((value) => done({ ok: true, value }), (error) => done({ ok: false, error: String(error) }));`,
        args,
      );
      if (!answer.ok) throw new Error(answer.error);
      return answer.value;
    };
    return await session(run);
  } finally {
    await app.stop();
  }
}

function merge(results) {
  return {
    step: Math.max(...results.map((r) => r.step)),
    marked: Math.min(...results.map((r) => r.marked)),
    highlights: results.flatMap((r) => r.highlights),
    cold: results.flatMap((r) => r.cold),
    warm: results.flatMap((r) => r.warm),
    inPage: results.flatMap((r) => r.inPage),
  };
}

function report(rows) {
  const ms = (values, p) => (values?.length ? `${percentile(values, p).toFixed(1)} ms` : '—');
  const count = (values) => (values?.length ? String(values.length) : '—');
  const lines = [
    ['1,000-word draft, 40 corrections, 11 criteria', ...rows.map((r) => r.engine), 'target'],
    ['marks repainted after an edit, median', ...rows.map((r) => ms(r.result?.highlights, 50)), '≤ 8 ms'],
    ['marks repainted after an edit, p95', ...rows.map((r) => ms(r.result?.highlights, 95)), '≤ 8 ms'],
    ['  repaints timed', ...rows.map((r) => count(r.result?.highlights)), ''],
    ["  the page's clock step", ...rows.map((r) => (r.result ? `${r.result.step.toFixed(3)} ms` : '—')), ''],
    ['  passages marked', ...rows.map((r) => (r.result ? `${r.result.marked} of ${ISSUES}` : '—')), `${ISSUES} of ${ISSUES}`],
    ['report screen to its first frame, median', ...rows.map((r) => ms(r.result?.warm, 50)), '≤ 150 ms'],
    ['report screen to its first frame, p95', ...rows.map((r) => ms(r.result?.warm, 95)), '≤ 150 ms'],
    ['  of which until it is in the page, median', ...rows.map((r) => ms(r.result?.inPage, 50)), ''],
    ['  opens timed', ...rows.map((r) => count(r.result?.warm)), ''],
    ['first open, with its module fetched, median', ...rows.map((r) => ms(r.result?.cold, 50)), ''],
    ['first open, with its module fetched, worst', ...rows.map((r) => ms(r.result?.cold, 100)), ''],
  ];
  const widths = lines[0].map((_, c) => Math.max(...lines.map((l) => l[c].length)));
  for (const line of lines) console.log(line.map((cell, c) => cell.padEnd(widths[c])).join('   ').trimEnd());
  console.log(`(${launches} launches per engine; a repaint is timed from removing the old marks to the end of its task,`);
  console.log(' a report open from pressing "Open the full report" to the second frame callback after the report is in the page)');
  for (const r of rows) if (r.error) console.log(`${r.engine}: not measured (${r.error})`);
}

const rows = [];
for (const [engine, once, available] of [
  ['chromium', inChromium, () => existsSync('/usr/bin/chromium') || 'no /usr/bin/chromium'],
  ['webkitgtk', inWebKit, () => (!process.env.DISPLAY ? 'no display' : existsSync(appBinary) || 'the desktop program is not built')],
]) {
  const ok = available();
  if (ok !== true) {
    rows.push({ engine, error: ok });
    continue;
  }
  try {
    const results = [];
    for (let i = 0; i < launches; i++) results.push(await once());
    rows.push({ engine, result: merge(results) });
  } catch (error) {
    rows.push({ engine, error: String(error?.message ?? error).split('\n')[0] });
  }
}
report(rows);
