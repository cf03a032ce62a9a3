// Start-up to `writer:interactive` with a library of 500 documents against the
// same start with an empty library, and the memory (PSS of the program and
// its WebKit helper processes) with that library against a bare WebKitGTK
// window showing an empty page. Runs on the current X display.
import { spawn } from 'node:child_process';
import { join } from 'node:path';
import { makeHome, repoRoot, startApp } from '../../support/desktop.mjs';
import { waitFor } from '../../support/wait.mjs';
import { treePss } from '../process-memory.mjs';

const rounds = Number(process.argv[2] ?? 5);
const bareWindow = join(repoRoot, 'build/host/bench/startup/bare_window');

const WORDS = ('people often argue that modern technology has changed the way students learn and many ' +
  'teachers believe that online resources help learners practise writing more often although others ' +
  'say that attention spans are shorter than before').split(' ');

function essay(seed) {
  const paragraphs = [];
  let n = seed;
  for (let p = 0; p < 5; p++) {
    const words = [];
    for (let w = 0; w < 60; w++) words.push(WORDS[(n = (n * 1103515245 + 12345) % 2147483648) % WORDS.length]);
    paragraphs.push(`<p>${words.join(' ')}.</p>`);
  }
  return paragraphs.join('');
}

function library(count) {
  const now = Date.now();
  const documents = [];
  for (let i = 0; i < count; i++) {
    documents.push({
      id: `draft-bench-${i}`, title: `Essay ${i + 1}`, exam: 'ielts_academic', task: 'task2',
      prompt: 'Some people think technology helps students. Discuss both views.', content: essay(i + 1),
      notes: '', target: 250, timerMinutes: 40, timeSpent: 600, words: 300,
      createdAt: now - i * 3600e3, updatedAt: now - i * 3600e3, assessments: [], pending: null,
    });
  }
  return JSON.stringify({ format: 'writer.library', version: 2, documents, activity: {} });
}

async function startOnce(libraryText) {
  const home = makeHome('lumora-bench-', libraryText);
  const launched = Date.now();
  const app = await startApp({ home });
  try {
    const mark = await waitFor(() => app.driver.executeScript(`
      const [mark] = performance.getEntriesByName('writer:interactive');
      return mark ? performance.timeOrigin + mark.startTime : null;`), { timeout: 30000 });
    await new Promise((r) => setTimeout(r, 2000));
    return { interactive: mark - launched, pss: treePss(app.pid, true) };
  } finally {
    await app.stop();
  }
}

async function bareOnce() {
  const child = spawn(bareWindow, [], { stdio: 'ignore' });
  await new Promise((r) => setTimeout(r, 4000));
  const pss = treePss(child.pid, true);
  child.kill('SIGKILL');
  return pss;
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const big = library(500);
const empty = [], full = [], fullPss = [], barePss = [];
for (let i = 0; i < rounds; i++) {
  empty.push((await startOnce(null)).interactive);
  const run = await startOnce(big);
  full.push(run.interactive);
  fullPss.push(run.pss);
  barePss.push(await bareOnce());
}
const mb = (megabytes) => megabytes.toFixed(0);
console.log(`start-up to writer:interactive, 500 documents (${(big.length / 1e6).toFixed(1)} MB): ${median(full)} ms, ` +
  `empty library ${median(empty)} ms, ratio ${(median(full) / median(empty)).toFixed(2)}x (target <= 1.30x)`);
console.log(`memory (PSS, all processes) with 500 documents: ${mb(median(fullPss))} MB, bare WebKitGTK window ` +
  `${mb(median(barePss))} MB, ratio ${(median(fullPss) / median(barePss)).toFixed(2)}x (target <= 1.20x)`);
