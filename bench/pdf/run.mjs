// Builds the report PDF of a 600-word essay with 20 corrections `rounds` times. The document comes from the
// tests' fixtures (loaded through Vite); the figures come from the desktop program's WebKitGTK web view, which
// imports the app's own builder chunk, and from Node.
import { mkdirSync, readdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { createServer } from 'vite';
import { makeHome, repoRoot, startApp } from '../../e2e/desktop/support/app.mjs';
import { libraryText } from '../assessment/library.mjs';
import { openFeedback, openReport } from '../assessment/probe.mjs';

const rounds = Number(process.argv[2] ?? 9);
const launches = Number(process.argv[3] ?? 3);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const kb = (bytes) => `${(bytes / 1024).toFixed(0)} KB`;

const vite = await createServer({ configFile: join(repoRoot, 'vite.config.ts'), server: { middlewareMode: true }, logLevel: 'silent' });
let doc, node;
try {
  const { assessedDraft } = await vite.ssrLoadModule('/files/pdf/fixtures.ts');
  const { buildPdf } = await vite.ssrLoadModule('/files/pdf/build-pdf.ts');
  const { nodeFonts } = await vite.ssrLoadModule('/files/pdf/node-fonts.ts');
  const { textsFor } = await vite.ssrLoadModule('/i18n/text.ts');
  const en = (await vite.ssrLoadModule('/i18n/catalogues/en.ts')).default;
  doc = assessedDraft(600, 20);
  const fonts = {};
  for (const key of ['serif', 'serifItalic', 'serifBold', 'sans', 'sansBold', 'cyrSans', 'cyrSansBold', 'cyrSerif', 'cyrSerifBold']) fonts[key] = await nodeFonts(key);
  const env = { t: textsFor({ lang: 'en', m: en }), student: 'Student', centre: 'Centre', now: new Date(), fonts: async (key) => fonts[key] };
  const times = [];
  let size = 0;
  for (let i = 0; i < rounds; i++) {
    const start = performance.now();
    size = (await buildPdf(doc, { withAssessment: true }, env)).length;
    times.push(performance.now() - start);
  }
  node = { build: median(times), size };
} finally {
  await vite.close();
}

const assets = readdirSync(join(repoRoot, 'build/ui/assets'));
const asset = (prefix, ext) => {
  const name = assets.find((file) => file.startsWith(prefix) && file.endsWith(ext));
  if (!name) throw new Error(`build/ui/assets has no ${prefix}*${ext}: run npm run build and rebuild the host`);
  return `/assets/${name}`;
};
const fontUrls = Object.fromEntries(
  Object.entries({
    serif: 'fraunces-latin-400-normal', serifItalic: 'fraunces-latin-400-italic', serifBold: 'fraunces-latin-600-normal',
    sans: 'figtree-latin-400-normal', sansBold: 'figtree-latin-600-normal', cyrSans: 'onest-cyrillic-400-normal',
    cyrSansBold: 'onest-cyrillic-600-normal', cyrSerif: 'literata-cyrillic-400-normal', cyrSerifBold: 'literata-cyrillic-600-normal',
  }).map(([key, prefix]) => [key, asset(`${prefix}-`, '.woff')]),
);

// The first export of a run, timed from asking for the builder to the file's bytes: straight after start-up, and
// from the report screen once it has sat open for a while (it loads the builder and the faces meanwhile).
const FIRST_EXPORT = `const [doc, builderUrl, contextUrl, done] = arguments;
  (async () => {
    const first = performance.now();
    const [{ buildPdf }, { currentPdfContext }] = await Promise.all([import(builderUrl), import(contextUrl)]);
    const loaded = performance.now();
    const bytes = await buildPdf(doc, { withAssessment: true }, currentPdfContext());
    const firstMs = performance.now() - first;
    const start = performance.now();
    await buildPdf(doc, { withAssessment: true }, currentPdfContext());
    done({ ok: true, first: firstMs, load: loaded - first, second: performance.now() - start, size: bytes.length,
      prepared: performance.getEntriesByName('writer:pdf-prepared').length > 0 });
  })().catch((error) => done({ ok: false, error: String(error) }));`;

async function firstExport(fromReport) {
  const home = makeHome('lumora-bench-pdf-');
  mkdirSync(home.data, { recursive: true });
  if (fromReport) writeFileSync(join(home.data, 'writer-library.json'), libraryText());
  const app = await startApp({ home });
  try {
    const { driver } = app;
    await driver.manage().setTimeouts({ script: 120000 });
    await driver.wait(async () => driver.executeScript('return performance.getEntriesByName("writer:interactive").length > 0'), 30000);
    if (fromReport) {
      await driver.wait(async () => driver.executeScript("return !document.getElementById('splash') && !!document.querySelector('.continue-card')"), 30000);
      await driver.executeScript("document.querySelector('.continue-card .button-primary').click()");
      for (const step of [openFeedback, openReport]) {
        const answer = await driver.executeAsyncScript(`const done = arguments[0]; (${step})().then(() => done(true), (e) => done(String(e)));`);
        if (answer !== true) throw new Error(answer);
      }
      // As long as a student reads the top of the report; a build without the preparation sits out the same time.
      await driver.wait(async () => driver.executeScript('return performance.getEntriesByName("writer:pdf-prepared").length > 0'), 8000).catch(() => undefined);
    } else {
      await new Promise((done) => setTimeout(done, 1000));
    }
    const answer = await driver.executeAsyncScript(FIRST_EXPORT, doc, asset('build-pdf-', '.js'), asset('current-context-', '.js'));
    if (!answer.ok) throw new Error(answer.error);
    return answer;
  } finally {
    await app.stop();
  }
}

const app = await startApp();
let web;
try {
  await app.driver.wait(async () => app.driver.executeScript('return performance.getEntriesByName("writer:interactive").length > 0'), 30000);
  web = await app.driver.executeAsyncScript(
    `const [doc, builderUrl, contextUrl, fontUrls, rounds, done] = arguments;
     (async () => {
       const [{ buildPdf }, { currentPdfContext }] = await Promise.all([import(builderUrl), import(contextUrl)]);
       const fonts = Object.fromEntries(await Promise.all(Object.entries(fontUrls).map(async ([key, url]) => [key, new Uint8Array(await (await fetch(url)).arrayBuffer())])));
       const env = { ...currentPdfContext(), fonts: async (key) => fonts[key] };
       const times = [];
       let size = 0;
       for (let i = 0; i < rounds; i++) {
         const start = performance.now();
         size = (await buildPdf(doc, { withAssessment: true }, env)).length;
         times.push(performance.now() - start);
       }
       times.sort((a, b) => a - b);
       done({ ok: true, build: times[Math.floor(times.length / 2)], size });
     })().catch((error) => done({ ok: false, error: String(error) }));`,
    doc, asset('build-pdf-', '.js'), asset('current-context-', '.js'), fontUrls, rounds,
  );
} finally {
  await app.stop();
}
if (!web.ok) throw new Error(web.error);
const cold = [];
const prepared = [];
for (let i = 0; i < launches; i++) {
  cold.push(await firstExport(false));
  prepared.push(await firstExport(true));
}
const spread = (runs, field) => {
  const values = runs.map((r) => r[field]);
  return `${median(values).toFixed(0)} ms (${Math.min(...values).toFixed(0)}–${Math.max(...values).toFixed(0)})`;
};
console.log(`report PDF, 600 words, 20 corrections, WebKitGTK: build ${web.build.toFixed(0)} ms, the builder loaded and its faces read ` +
  `(target <= 400 ms), file ${kb(web.size)} (target <= 250 KB)`);
console.log(`  first export from the report screen, open for a while: ${spread(prepared, 'first')} (target <= 400 ms)`);
console.log(`  first export straight after start-up: ${spread(cold, 'first')}, of which loading the builder ${spread(cold, 'load')}`);
console.log(`  the second export: ${spread(prepared, 'second')}; the builder ready in time in ${prepared.filter((r) => r.prepared).length} of ${launches} launches`);
console.log(`  (median and range of ${launches} launches each)`);
console.log(`same in Node: build ${node.build.toFixed(0)} ms, file ${kb(node.size)}`);
