// The simulated centre as an object: an HTTP server bound to loopback, its state, and a clean close.
import { createServer } from 'node:http';
import { handleAdmin } from './admin.mjs';
import { FaultList } from './faults.mjs';
import { RequestLog } from './log.mjs';
import { send } from './respond.mjs';
import { API_ROOT, handleCentre } from './routes.mjs';
import { DEFAULT_SETTINGS, DEMO_TOKEN, withSettings } from './settings.mjs';
import { Store } from './store.mjs';

export const HOST = '127.0.0.1';

/**
 * options: settings (see DEFAULT_SETTINGS), tokens, faults (records), quiet, logFile, print, and for
 * tests `now` (a clock) and `sleep` (ms → Promise<boolean>, false when the server closed meanwhile).
 */
export function createCentreSim(options = {}) {
  const initialSettings = withSettings(DEFAULT_SETTINGS, options.settings);
  const initialFaults = options.faults ?? [];
  const timers = new Set();
  const now = options.now ?? Date.now;
  const state = {
    settings: initialSettings,
    tokens: options.tokens?.length ? [...options.tokens] : [DEMO_TOKEN],
    faults: new FaultList(initialFaults),
    store: new Store(),
    log: new RequestLog({ quiet: options.quiet, file: options.logFile, print: options.print, now }),
    now,
    hung: new Set(),
    sleep: options.sleep ?? ((ms) => new Promise((resolve) => {
      const timer = setTimeout(() => {
        timers.delete(entry);
        resolve(true);
      }, ms);
      const entry = { timer, resolve };
      timers.add(entry);
    })),
    reset() {
      state.settings = initialSettings;
      state.faults.replace(initialFaults);
      state.store.clear();
      state.log.clear();
    },
  };

  const server = createServer((req, res) => {
    const handler = req.url.startsWith('/__sim') ? handleAdmin : req.url === '/' ? home : handleCentre;
    Promise.resolve(handler(state, req, res)).catch((error) => {
      process.stderr.write(`centre-sim: ${error.stack ?? error}\n`);
      if (!res.headersSent) send(res, { status: 500, json: { detail: 'Simulator error.' } });
    });
  });

  return {
    state,
    server,
    /** Listens on 127.0.0.1 (0 picks a free port); resolves with the address to give the app. */
    listen(port = 0) {
      return new Promise((resolve, reject) => {
        server.once('error', reject);
        server.listen(port, HOST, () => {
          server.off('error', reject);
          const origin = `http://${HOST}:${server.address().port}`;
          resolve({ port: server.address().port, origin, base: `${origin}/api/v1/` });
        });
      });
    },
    /** Stops listening, drops hung and idle connections and cancels pending delays. */
    close() {
      for (const { timer, resolve } of timers) {
        clearTimeout(timer);
        resolve(false);
      }
      timers.clear();
      return new Promise((resolve) => {
        server.close(() => resolve());
        server.closeAllConnections();
      });
    },
  };
}

function home(state, req, res) {
  const base = `http://${req.headers.host ?? HOST}`;
  send(res, {
    status: 200,
    text: `Lumora centre simulator\n\nCentre address for the app: ${base}\nAssessments: ${base}${API_ROOT}writer/assessments/\nControls: ${base}/__sim\n`,
  });
}
