// How the simulated centre behaves when nothing is wrong; changeable at start and at run time.
import { ENVELOPES, ERROR_STYLES, HISTORY_SHAPES } from './envelope.mjs';
import { ODD_KINDS } from './odd.mjs';
import { ID_STYLES } from './store.mjs';

export const DEMO_TOKEN = 'lumora-demo-token';
export const DEFAULT_PORT = 8787;

export const DEFAULT_SETTINGS = {
  queueAhead: 3,
  queueStepMs: 2500,
  runMs: 8000,
  envelope: 'wrapped',
  historyShape: 'results',
  errorStyle: 'code',
  idStyle: 'text',
  dailyLimit: 0,
  minWords: 20,
  maxWords: 3000,
  allowOrigins: [],
  oddResults: 'off',
};

const WHOLE = (name) => (v) => {
  const n = Number(v);
  if (!Number.isInteger(n) || n < 0) throw new SettingsError(`${name} must be a whole number`);
  return n;
};
const ONE_OF = (name, list) => (v) => {
  if (!list.includes(v)) throw new SettingsError(`${name} is one of ${list.join(', ')}`);
  return v;
};
const LIST = (v) => (Array.isArray(v) ? v.map(String) : String(v).split(',').map((s) => s.trim()).filter(Boolean));

const CHECKS = {
  queueAhead: WHOLE('queueAhead'),
  queueStepMs: WHOLE('queueStepMs'),
  runMs: WHOLE('runMs'),
  envelope: ONE_OF('envelope', ENVELOPES),
  historyShape: ONE_OF('historyShape', HISTORY_SHAPES),
  errorStyle: ONE_OF('errorStyle', ERROR_STYLES),
  idStyle: ONE_OF('idStyle', ID_STYLES),
  dailyLimit: WHOLE('dailyLimit'),
  minWords: WHOLE('minWords'),
  maxWords: WHOLE('maxWords'),
  allowOrigins: LIST,
  oddResults: ONE_OF('oddResults', ODD_KINDS),
};

export class SettingsError extends Error {}

/** A checked copy of `settings` with `patch` applied; unknown names are refused. */
export function withSettings(settings, patch) {
  const next = { ...settings };
  for (const [name, value] of Object.entries(patch ?? {})) {
    if (value === undefined) continue;
    const check = CHECKS[name];
    if (!check) throw new SettingsError(`Unknown setting "${name}"; known: ${Object.keys(CHECKS).join(', ')}`);
    next[name] = check(value);
  }
  if (next.queueStepMs === 0 && next.queueAhead > 0) throw new SettingsError('queueStepMs must be above 0 while queueAhead is');
  return next;
}
