// Starting the simulator inside a test process, and talking to it the way the app does.
// Used by the simulator's own tests; end-to-end tests may use it too.
import { createCentreSim } from './src/app.mjs';
import { DEMO_TOKEN } from './src/settings.mjs';

export { DEMO_TOKEN };

/**
 * A clock the test moves by hand, so queue positions can be checked without waiting. Once released it runs on
 * with real time from where it stood: a job held in place while the test looks at it then finishes as usual.
 */
export function manualClock(start = Date.UTC(2025, 4, 12, 9, 0, 0)) {
  let now = start;
  let freeSince = null;
  const clock = () => (freeSince === null ? now : now + (Date.now() - freeSince));
  clock.advance = (ms) => {
    now += ms;
  };
  clock.release = () => {
    freeSince ??= Date.now();
  };
  return clock;
}

/** Starts a quiet simulator on a free loopback port. Options are those of createCentreSim. */
export async function startSim(options = {}) {
  const sim = createCentreSim({ quiet: true, ...options });
  const { origin, base } = await sim.listen(0);
  const collection = `${base}public/apps/writer/assessments/`;

  const call = async (method, url, { token = DEMO_TOKEN, body, idempotency, headers = {} } = {}) => {
    const sent = { Accept: 'application/json', ...headers };
    if (token) sent.Authorization = `Bearer ${token}`;
    if (idempotency) sent['Idempotency-Key'] = idempotency;
    if (body !== undefined) sent['Content-Type'] = 'application/json';
    const response = await fetch(url, { method, headers: sent, body: body === undefined ? undefined : JSON.stringify(body) });
    const bytes = Buffer.from(await response.arrayBuffer());
    const text = bytes.toString('utf8');
    let json = null;
    try {
      json = JSON.parse(text);
    } catch {
      // Not JSON: the test looks at the text or the bytes.
    }
    return { status: response.status, headers: response.headers, bytes, text, json };
  };

  const admin = async (method, path, body) => {
    const response = await fetch(`${origin}/__sim/${path}`, {
      method,
      headers: body === undefined ? {} : { 'Content-Type': typeof body === 'string' ? 'text/plain' : 'application/json' },
      body: body === undefined ? undefined : typeof body === 'string' ? body : JSON.stringify(body),
    });
    return { status: response.status, json: await response.json() };
  };

  return {
    sim,
    state: sim.state,
    origin,
    base,
    collection,
    call,
    admin,
    /** POST the request with its client_ref as the Idempotency-Key, as the app does. */
    submit: (request, opts = {}) => call('POST', collection, { idempotency: request.client_ref, ...opts, body: request }),
    status: (id, opts) => call('GET', `${collection}${encodeURIComponent(String(id))}/`, opts),
    history: (limit = 20, opts) => call('GET', `${collection}?limit=${limit}`, opts),
    setFaults: (faults) => admin('PUT', 'faults', faults),
    configure: (settings) => admin('PATCH', 'config', settings),
    close: () => sim.close(),
  };
}

/** The payload of an answer in either envelope. */
export function payloadOf(body) {
  return body && typeof body === 'object' && !Array.isArray(body) && 'data' in body ? body.data : body;
}

let refs = 0;

/** A valid assessment request, as the app would build it; fields may be overridden. */
export function assessmentRequest(overrides = {}) {
  refs += 1;
  const text = overrides.text ?? 'Many students think that homework is useful. In my opinion, it helps them remember what they learned, although too much of it can make them tired.';
  return {
    client_ref: `00000000-0000-4000-8000-${String(refs).padStart(12, '0')}`,
    mode: 'full',
    exam: 'ielts_academic',
    task: 'task2',
    prompt: '',
    text,
    word_count: text.split(/\s+/).filter(Boolean).length,
    feedback_language: 'en',
    ...overrides,
  };
}
