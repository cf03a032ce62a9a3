// Times the figure of every kind: its shapes and SVG text computed (Node), the SVG parsed, laid out and painted
// in the desktop program's web view, and drawn into a PDF page with pdf-lib (Node, faces already embedded). Then
// opens the editor on a draft with a figure and on one without, counting the frames the opening takes longer
// than 16 ms.
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { createServer } from 'vite';
import fontkit from '@pdf-lib/fontkit';
import { PDFDocument } from 'pdf-lib';
import { makeHome, repoRoot, startApp } from '../../support/desktop.mjs';
import { waitFor } from '../../support/wait.mjs';
import { percentile } from '../percentile.mjs';

const rounds = Number(process.argv[2] ?? 25);
const opens = Number(process.argv[3] ?? 5);
const worst = (values) => percentile(values, 100);
const p50 = (values) => percentile(values, 50);

const vite = await createServer({ configFile: join(repoRoot, 'vite.config.ts'), server: { middlewareMode: true }, logLevel: 'silent' });
const node = [];
let svgs, figurePrompt;
try {
  const { FIGURE_EXAMPLES } = await vite.ssrLoadModule('/model/figure-examples.ts');
  const { figureSvg } = await vite.ssrLoadModule('/model/figure-svg.ts');
  const { drawFigure } = await vite.ssrLoadModule('/files/pdf/figure.ts');
  const { embedFaces } = await vite.ssrLoadModule('/files/pdf/embed-faces.ts');
  const { nodeFonts } = await vite.ssrLoadModule('/files/pdf/node-fonts.ts');
  const { PdfLayout } = await vite.ssrLoadModule('/files/pdf/layout.ts');
  const { sampleQuestions } = await vite.ssrLoadModule('/model/samples.ts');
  figurePrompt = sampleQuestions('ielts_academic', 'task1')[0];
  const pdf = await PDFDocument.create();
  pdf.registerFontkit(fontkit);
  const layout = new PdfLayout(pdf, await embedFaces(pdf, nodeFonts));
  svgs = FIGURE_EXAMPLES.map((figure) => ({ kind: `${figure.kind}${figure.shape ? ` (${figure.shape})` : ''}`, svg: figureSvg(figure, { id: 'b' }) }));
  for (const figure of FIGURE_EXAMPLES) {
    const svg = [];
    const page = [];
    for (let i = 0; i < rounds; i++) {
      let start = performance.now();
      figureSvg(figure, { id: 'b' });
      svg.push(performance.now() - start);
      layout.newPage();
      start = performance.now();
      drawFigure(layout, figure);
      page.push(performance.now() - start);
    }
    node.push({ svg: p50(svg), svgWorst: worst(svg.slice(1)), pdf: p50(page), pdfWorst: worst(page.slice(1)), first: page[0] });
  }
} finally {
  await vite.close();
}

// In the web view: the SVG text put into the page, styled, laid out and painted (to the next frame).
const PAINT = `const [svgs, rounds, done] = arguments;
  (async () => {
    const host = document.createElement('div');
    host.style.cssText = 'position:fixed;left:0;top:0;width:640px;z-index:99';
    document.body.append(host);
    const frame = () => new Promise((r) => requestAnimationFrame(() => r()));
    const out = [];
    for (const { svg } of svgs) {
      const parse = [], paint = [];
      for (let i = 0; i < rounds; i++) {
        host.replaceChildren();
        await frame();
        const start = performance.now();
        host.innerHTML = svg;
        host.firstElementChild.getBoundingClientRect();
        parse.push(performance.now() - start);
        await frame();
        paint.push(performance.now() - start);
      }
      parse.sort((a, b) => a - b);
      paint.sort((a, b) => a - b);
      out.push({ parse: parse[Math.floor(rounds / 2)], parseWorst: parse[rounds - 1], paint: paint[Math.floor(rounds / 2)] });
    }
    host.remove();
    done(out);
  })();`;

function libraryWith(prompt, task) {
  const now = Date.now();
  const doc = {
    id: 'draft-bench-figure', title: 'Bench', exam: 'ielts_academic', task, prompt,
    content: '<p>The chart compares internet access in three countries.</p>', notes: '', target: 150, timerMinutes: 20,
    timeSpent: 60, words: 8, createdAt: now, updatedAt: now, assessments: [], pending: null,
  };
  return JSON.stringify({ format: 'writer.library', version: 2, documents: [doc], activity: {} });
}

// Frame lengths from pressing "Continue" until the editor has sat open for a second.
const FRAMES = `const done = arguments[0];
  const frames = [];
  let last = performance.now();
  let until = Infinity;
  const tick = (now) => {
    frames.push(now - last);
    last = now;
    if (document.querySelector('.manuscript') && until === Infinity) until = now + 1000;
    if (now < until) requestAnimationFrame(tick);
    else done(frames.slice(1));
  };
  requestAnimationFrame((now) => { last = now; requestAnimationFrame(tick); });
  setTimeout(() => document.querySelector('.continue-card .button-primary').click(), 50);`;

async function openEditor(prompt, task) {
  const home = makeHome('lumora-bench-fig-');
  mkdirSync(home.data, { recursive: true });
  writeFileSync(join(home.data, 'writer-library.json'), libraryWith(prompt, task));
  const app = await startApp({ home });
  try {
    const { driver } = app;
    await driver.manage().setTimeouts({ script: 60000 });
    await waitFor(() => driver.executeScript("return !document.getElementById('splash') && !!document.querySelector('.continue-card')"), { timeout: 30000 });
    await new Promise((r) => setTimeout(r, 1500));
    const frames = await driver.executeAsyncScript(FRAMES);
    const figure = await driver.executeScript("return !!document.querySelector('.question-card .figure-open svg')");
    return { frames, figure };
  } finally {
    await app.stop();
  }
}

const app = await startApp();
let web;
try {
  await app.driver.manage().setTimeouts({ script: 120000 });
  await waitFor(() => app.driver.executeScript("return !document.getElementById('splash')"), { timeout: 30000 });
  web = await app.driver.executeAsyncScript(PAINT, svgs, rounds);
} finally {
  await app.stop();
}

console.log(`figure drawing, median of ${rounds} (worst after the first): SVG in the app (target <= 16 ms), into a PDF page (target <= 50 ms)`);
svgs.forEach(({ kind }, i) => {
  const n = node[i];
  const w = web[i];
  console.log(
    `  ${kind.padEnd(16)} shapes + SVG ${n.svg.toFixed(2)} ms (${n.svgWorst.toFixed(2)}), ` +
      `WebKitGTK parse + layout ${w.parse.toFixed(1)} ms (${w.parseWorst.toFixed(1)}), to the painted frame ${w.paint.toFixed(1)} ms; ` +
      `PDF ${n.pdf.toFixed(2)} ms (${n.pdfWorst.toFixed(2)}, first ${n.first.toFixed(1)})`,
  );
});

const withFigure = [], without = [];
for (let i = 0; i < opens; i++) {
  withFigure.push(await openEditor(figurePrompt, 'task1'));
  without.push(await openEditor('Some people think technology helps students. Discuss both views.', 'task2'));
}
const over = (runs) => runs.map((r) => r.frames.filter((f) => f > 16.7).length);
const longest = (runs) => runs.map((r) => Math.max(...r.frames));
const ms = (values) => `${p50(values).toFixed(0)} ms (${Math.min(...values).toFixed(0)}–${Math.max(...values).toFixed(0)})`;
if (!withFigure.every((r) => r.figure)) throw new Error('the editor showed no figure');
console.log(`editor opening, ${opens} launches each: longest frame with the figure ${ms(longest(withFigure))}, without ${ms(longest(without))}`);
console.log(`  frames over 16.7 ms: with the figure ${over(withFigure).join(' ')}, without ${over(without).join(' ')} (target: the figure adds none)`);
