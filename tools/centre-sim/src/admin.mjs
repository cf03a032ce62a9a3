// The simulator's own control endpoints under /__sim/, for tests and for people trying the app:
// faults, settings, the request log, the stored assessments, and a reset.
import { readBody, parseJson } from './body.mjs';
import { FaultError, KINDS, normaliseFault, parseFaults } from './faults.mjs';
import { send } from './respond.mjs';
import { SettingsError, withSettings } from './settings.mjs';

const json = (status, value) => ({ status, json: value });

export async function handleAdmin(state, req, res) {
  const url = new URL(req.url, 'http://sim');
  const path = url.pathname.replace(/\/+$/, '');
  try {
    const reply = await route(state, req, path, url);
    send(res, reply);
  } catch (error) {
    if (!(error instanceof FaultError || error instanceof SettingsError || error instanceof BadRequest)) throw error;
    send(res, json(400, { error: error.message }));
  }
}

class BadRequest extends Error {}

async function route(state, req, path, url) {
  const method = req.method;
  if (path === '/__sim') return json(200, help());
  if (path === '/__sim/faults') {
    if (method === 'GET') return json(200, { faults: state.faults.all() });
    if (method === 'DELETE') {
      state.faults.replace([]);
      return json(200, { faults: [] });
    }
    if (method === 'PUT' || method === 'POST') {
      const faults = await faultsFrom(req);
      if (method === 'PUT') state.faults.replace(faults);
      else state.faults.add(faults);
      return json(200, { faults: state.faults.all() });
    }
  }
  if (path === '/__sim/config') {
    if (method === 'GET') return json(200, { settings: state.settings });
    if (method === 'PATCH' || method === 'POST') {
      state.settings = withSettings(state.settings, await jsonFrom(req));
      return json(200, { settings: state.settings });
    }
  }
  if (path === '/__sim/log') {
    if (method === 'GET') return json(200, { requests: state.log.list(url.searchParams.get('op')) });
    if (method === 'DELETE') {
      state.log.clear();
      return json(200, { requests: [] });
    }
  }
  if (path === '/__sim/assessments' && method === 'GET') {
    return json(200, { assessments: state.store.jobs.map(({ owner, result, request, ...job }) => ({ ...job, exam: request.exam, task: request.task })) });
  }
  if (path === '/__sim/reset' && method === 'POST') {
    state.reset();
    return json(200, { settings: state.settings, faults: state.faults.all() });
  }
  return json(404, { error: `No ${method} ${path}`, help: help() });
}

async function jsonFrom(req) {
  const { text, tooLarge } = await readBody(req);
  if (tooLarge) throw new BadRequest('Body too large');
  const parsed = parseJson(text || 'null');
  if (parsed.invalid) throw new BadRequest('Body is not JSON');
  return parsed.value;
}

/** A JSON array, object or string of faults, or the same text as plain text. */
async function faultsFrom(req) {
  const { text } = await readBody(req);
  const parsed = parseJson(text);
  const value = parsed.invalid ? text : parsed.value;
  if (Array.isArray(value)) return value.map(normaliseFault);
  if (value && typeof value === 'object' && Array.isArray(value.faults)) return value.faults.map(normaliseFault);
  if (typeof value === 'string') return parseFaults(value);
  return [normaliseFault(value)];
}

function help() {
  return {
    'GET /__sim/faults': 'active faults',
    'PUT /__sim/faults': 'replace them (JSON array/object, or text "kind[:arg][,name=value]; ...")',
    'POST /__sim/faults': 'add to them',
    'DELETE /__sim/faults': 'clear them',
    'GET /__sim/config': 'settings',
    'PATCH /__sim/config': 'change settings (JSON object)',
    'GET /__sim/log[?op=submit|status|history]': 'centre requests received',
    'DELETE /__sim/log': 'forget them',
    'GET /__sim/assessments': 'stored assessments',
    'POST /__sim/reset': 'forget everything; settings and faults as at start',
    kinds: Object.keys(KINDS),
  };
}
