// The command line and environment of the simulator.
import { parseArgs } from 'node:util';
import { parseFaults } from './faults.mjs';
import { DEFAULT_PORT } from './settings.mjs';

export const USAGE = `Usage: node tools/centre-sim/server.mjs [options]

  --port N              port on 127.0.0.1 (default ${DEFAULT_PORT}; 0 picks a free one)
  --token T             accepted access token (repeatable, or comma-separated);
                        default from CENTRE_SIM_TOKEN, else LUMORA_CENTRE_TOKEN, else the demo token
  --queue-ahead N       queue place of a new assessment (default 3; 0 runs it at once)
  --queue-step-ms MS    time to move up one place (default 2500)
  --run-ms MS           time a full assessment runs once out of the queue (default 8000; quick: half)
  --envelope E          wrapped ({success, data}) or bare
  --history-shape S     results, items or array
  --error-style S       code ({code, message}), object ({error: {code, message}}) or string ({error, detail})
  --id-style S          text, number or odd (ids with "/" and a space)
  --daily-limit N       assessments per student, mode and day (default 0: no limit)
  --min-words N         fewest words assessed (default 20)
  --max-words N         most words assessed (default 3000)
  --allow-origin O      another browser origin allowed to call (repeatable)
  --odd-results K       results as an odd centre sends them: off (default), dates, numbers,
                        html, unknown, quotes, huge or nested (see the README)
  --fault SWITCH        a fault switch, e.g. server-error:503,on=submit,times=2 (repeatable)
  --log-file FILE       also append every centre request as a JSON line
  --quiet               no request lines on standard output
  --help`;

export function readOptions(argv, env) {
  const { values } = parseArgs({
    args: argv,
    options: {
      port: { type: 'string' },
      token: { type: 'string', multiple: true },
      'queue-ahead': { type: 'string' },
      'queue-step-ms': { type: 'string' },
      'run-ms': { type: 'string' },
      envelope: { type: 'string' },
      'history-shape': { type: 'string' },
      'error-style': { type: 'string' },
      'id-style': { type: 'string' },
      'daily-limit': { type: 'string' },
      'min-words': { type: 'string' },
      'max-words': { type: 'string' },
      'allow-origin': { type: 'string', multiple: true },
      'odd-results': { type: 'string' },
      fault: { type: 'string', multiple: true },
      'log-file': { type: 'string' },
      quiet: { type: 'boolean' },
      help: { type: 'boolean' },
    },
    strict: true,
  });
  const port = values.port === undefined ? DEFAULT_PORT : Number(values.port);
  if (!Number.isInteger(port) || port < 0 || port > 65535) throw new Error(`--port must be 0 to 65535, got "${values.port}"`);
  const tokenSource = values.token ?? [env.CENTRE_SIM_TOKEN ?? env.LUMORA_CENTRE_TOKEN].filter(Boolean);
  const tokens = tokenSource.flatMap((t) => t.split(',')).map((t) => t.trim()).filter(Boolean);
  return {
    help: Boolean(values.help),
    port,
    tokens,
    tokensGiven: tokens.length > 0,
    quiet: Boolean(values.quiet),
    logFile: values['log-file'] ?? null,
    faults: (values.fault ?? []).flatMap(parseFaults),
    settings: {
      queueAhead: values['queue-ahead'],
      queueStepMs: values['queue-step-ms'],
      runMs: values['run-ms'],
      envelope: values.envelope,
      historyShape: values['history-shape'],
      errorStyle: values['error-style'],
      idStyle: values['id-style'],
      dailyLimit: values['daily-limit'],
      minWords: values['min-words'],
      maxWords: values['max-words'],
      allowOrigins: values['allow-origin'],
      oddResults: values['odd-results'],
    },
  };
}
