// Builds the report PDF of a 600-word essay with 20 corrections `rounds` times. The document comes from the
// tests' fixtures (loaded through Vite); the figures come from the desktop program's WebKitGTK web view, which
// imports the app's own builder chunk, and from Node.
import { readdirSync } from 'node:fs';
import { join } from 'node:path';
import { createServer } from 'vite';
import { repoRoot, startApp } from '../../e2e/desktop/support/app.mjs';

const rounds = Number(process.argv[2] ?? 9);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const kb = (bytes) => `${(bytes / 1024).toFixed(0)} KB`;

const vite = await createServer({ configFile: join(repoRoot, 'vite.config.ts'), server: { middlewareMode: true }, logLevel: 'silent' });
let doc, node;
try {
  const { assessedDraft } = await vite.ssrLoadModule('/assessment/pdf/fixtures.ts');
  const { buildPdf } = await vite.ssrLoadModule('/assessment/pdf/build-pdf.ts');
  const { nodeFonts } = await vite.ssrLoadModule('/assessment/pdf/node-fonts.ts');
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

const app = await startApp();
let web;
try {
  await app.driver.wait(async () => app.driver.executeScript('return performance.getEntriesByName("writer:interactive").length > 0'), 30000);
  web = await app.driver.executeAsyncScript(
    `const [doc, builderUrl, contextUrl, fontUrls, rounds, done] = arguments;
     (async () => {
       const first = performance.now();
       const [{ buildPdf }, { currentPdfContext }] = await Promise.all([import(builderUrl), import(contextUrl)]);
       const loaded = performance.now();
       const firstBytes = await buildPdf(doc, { withAssessment: true }, currentPdfContext());
       const firstMs = performance.now() - first;
       const fetchStart = performance.now();
       const fonts = Object.fromEntries(await Promise.all(Object.entries(fontUrls).map(async ([key, url]) => [key, new Uint8Array(await (await fetch(url)).arrayBuffer())])));
       const fetchMs = performance.now() - fetchStart;
       const env = { ...currentPdfContext(), fonts: async (key) => fonts[key] };
       const times = [];
       let size = 0;
       for (let i = 0; i < rounds; i++) {
         const start = performance.now();
         size = (await buildPdf(doc, { withAssessment: true }, env)).length;
         times.push(performance.now() - start);
       }
       times.sort((a, b) => a - b);
       done({ ok: true, first: firstMs, load: loaded - first, fetch: fetchMs, firstSize: firstBytes.length, build: times[Math.floor(times.length / 2)], size });
     })().catch((error) => done({ ok: false, error: String(error) }));`,
    doc, asset('build-pdf-', '.js'), asset('current-context-', '.js'), fontUrls, rounds,
  );
} finally {
  await app.stop();
}
if (!web.ok) throw new Error(web.error);
console.log(`report PDF, 600 words, 20 corrections, WebKitGTK: build ${web.build.toFixed(0)} ms with fonts loaded (target <= 400 ms), ` +
  `file ${kb(web.size)} (target <= 250 KB)`);
console.log(`  first export ${web.first.toFixed(0)} ms: loading the builder ${web.load.toFixed(0)} ms, then its first build with the font ` +
  `fetches ${(web.first - web.load).toFixed(0)} ms (the nine fetches alone, later: ${web.fetch.toFixed(0)} ms)`);
console.log(`same in Node: build ${node.build.toFixed(0)} ms, file ${kb(node.size)}`);
