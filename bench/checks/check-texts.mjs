#!/usr/bin/env node
// The app's instant checks from the command line, for measuring them on a corpus:
//   node bench/checks/check-texts.mjs --dialect british|american < texts.jsonl
// Each input line is {"id", "text"}; each output line {"id", "findings": [{start, end, rule, kind, message,
// suggestions: [{kind, text}]}]}, offsets in UTF-16 units of the text, each suggestion's text being what replaces
// exactly the marked span. The same modules the app's worker runs, loaded through Vite as the app's build reads them.
import { createInterface } from 'node:readline';
import { resolve } from 'node:path';
import { createServer } from 'vite';

const args = process.argv.slice(2);
const at = args.indexOf('--dialect');
const dialect = at >= 0 ? args[at + 1] : 'british';
if (dialect !== 'british' && dialect !== 'american') {
  process.stderr.write('usage: check-texts.mjs --dialect british|american < lines.jsonl\n');
  process.exit(2);
}

const server = await createServer({
  root: resolve(import.meta.dirname, '../..'),
  configFile: false,
  logLevel: 'error',
  appType: 'custom',
  server: { middlewareMode: true, hmr: false, ws: false },
  optimizeDeps: { noDiscovery: true, include: [] },
});
try {
  const { createChecker } = await server.ssrLoadModule('/ui/writing/checks/checker.ts');
  const { plainMessage } = await server.ssrLoadModule('/ui/writing/checks/kinds.ts');
  const checker = createChecker();
  const settings = { dialect, words: [], ignored: '' };
  const lines = createInterface({ input: process.stdin, crlfDelay: Infinity });
  let number = 0;
  for await (const line of lines) {
    number++;
    if (line.trim() === '') continue;
    let input;
    try {
      input = JSON.parse(line);
    } catch {
      process.stderr.write(`line ${number}: not JSON\n`);
      process.exitCode = 1;
      continue;
    }
    const text = typeof input?.text === 'string' ? input.text : '';
    const [findings = []] = await checker.check(settings, [text]);
    const out = findings.map(({ start, end, rule, kind, message, suggestions }) => ({
      start, end, rule, kind, message: plainMessage(message), suggestions,
    }));
    process.stdout.write(`${JSON.stringify({ id: input?.id ?? null, findings: out })}\n`);
  }
} finally {
  await server.close();
}
