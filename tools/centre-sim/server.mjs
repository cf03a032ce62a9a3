#!/usr/bin/env node
// Starts the simulated centre: node tools/centre-sim/server.mjs [--port 8787] [--fault ...]
import { createCentreSim } from './src/app.mjs';
import { readOptions, USAGE } from './src/options.mjs';
import { DEMO_TOKEN } from './src/settings.mjs';

let options;
let sim;
try {
  options = readOptions(process.argv.slice(2), process.env);
  if (!options.help) sim = createCentreSim(options);
} catch (error) {
  process.stderr.write(`centre-sim: ${error.message}\n\n${USAGE}\n`);
  process.exit(2);
}
if (options.help) {
  process.stdout.write(`${USAGE}\n`);
  process.exit(0);
}

try {
  const { origin } = await sim.listen(options.port);
  // A token the user supplied is a secret and is not echoed; the demo token is public.
  const token = options.tokensGiven ? 'the one(s) you gave' : DEMO_TOKEN;
  const lines = [
    `Lumora centre simulator listening on ${origin}`,
    `  LUMORA_CENTRE_URL=${origin}`,
    `  token: ${token}`,
    ...(options.faults.length ? [`  faults: ${options.faults.map((f) => f.kind).join(', ')}`] : []),
    `  controls: ${origin}/__sim`,
  ];
  process.stdout.write(`${lines.join('\n')}\n`);
} catch (error) {
  process.stderr.write(`centre-sim: cannot listen on 127.0.0.1:${options.port}: ${error.message}\n`);
  process.exit(1);
}

for (const signal of ['SIGINT', 'SIGTERM']) {
  process.on(signal, () => sim.close().then(() => process.exit(0)));
}
