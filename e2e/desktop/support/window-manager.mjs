// A real window manager (openbox) on the test's display, and the X tools a
// person's pointer and keyboard go through. The other desktop tests run with
// no window manager, so whoever starts one stops it again.
import { execFileSync, spawn } from 'node:child_process';
import { mkdtempSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { waitFor } from '../../../support/wait.mjs';

export const x = (tool, ...args) => execFileSync(tool, args.map(String), { encoding: 'utf8' }).trim();
export const xdo = (...args) => x('xdotool', ...args);

const supportingWm = () => {
  try {
    return /window id # 0x[0-9a-f]+/i.test(x('xprop', '-root', '_NET_SUPPORTING_WM_CHECK'));
  } catch {
    return false;
  }
};

/** Starts openbox and waits until it manages the screen; the answer's stop() ends it. */
export async function startWindowManager() {
  if (supportingWm()) throw new Error('a window manager already runs on this display');
  const home = mkdtempSync(join(tmpdir(), 'lumora-wm-'));
  const wm = spawn('openbox', ['--sm-disable'], {
    env: { ...process.env, HOME: home, XDG_CONFIG_HOME: join(home, '.config'), XDG_CACHE_HOME: join(home, '.cache') },
    stdio: 'ignore',
  });
  const exited = new Promise((done) => wm.once('exit', done));
  await waitFor(() => wm.exitCode === null && supportingWm(), { timeout: 20000 });
  return {
    async stop() {
      wm.kill('SIGTERM');
      await Promise.race([exited, new Promise((r) => setTimeout(r, 5000))]);
      if (wm.exitCode === null && wm.signalCode === null) {
        wm.kill('SIGKILL');
        await exited;
      }
      // Programs started later must not take the stale marker for a running window manager.
      for (const name of ['_NET_SUPPORTING_WM_CHECK', '_NET_ACTIVE_WINDOW']) {
        try { x('xprop', '-root', '-remove', name); } catch { /* not there */ }
      }
    },
  };
}

/** The client window's position on the screen and its size. */
export function geometry(id) {
  const info = x('xwininfo', '-id', id);
  const read = (label) => Number(info.match(new RegExp(`${label}:\\s+(-?\\d+)`))[1]);
  return { x: read('Absolute upper-left X'), y: read('Absolute upper-left Y'), width: read('Width'), height: read('Height') };
}

/** The window's _NET_WM_STATE atoms, without their prefix (e.g. "MAXIMIZED_VERT", "HIDDEN"). */
export function netState(id) {
  const out = x('xprop', '-id', id, '_NET_WM_STATE');
  const [, list = ''] = out.split('=');
  return list.split(',').map((s) => s.trim().replace(/^_NET_WM_STATE_/, '')).filter(Boolean);
}

/** "Normal", "Iconic" or "Withdrawn", as the window manager records it. */
export function wmState(id) {
  return x('xprop', '-id', id, 'WM_STATE').match(/window state: (\w+)/)?.[1] ?? 'Withdrawn';
}

/** Gives the window the X keyboard focus, as a click on it would, and waits until it has it. */
export function focusWindow(id) {
  return waitFor(() => {
    xdo('windowfocus', id);
    return xdo('getwindowfocus') === String(id);
  }, { timeout: 20000 });
}
