// Starts the real desktop program under WebKitWebDriver and hands back a selenium session bound to its main web
// view: the one way the end-to-end tests and the benchmarks drive it.
import { spawn, execFileSync } from 'node:child_process';
import { mkdtempSync, mkdirSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { basename, join, resolve } from 'node:path';
import { Builder, By } from 'selenium-webdriver';
import { DEMO_TOKEN } from '../tools/centre-sim/harness.mjs';
import { waitFor } from './wait.mjs';

export const repoRoot = resolve(import.meta.dirname, '..');
export const appBinary = join(repoRoot, 'build/host/host/lumora-writer');
export const artifactsDir = join(repoRoot, 'build/e2e-artifacts');

function freePort() {
  return new Promise((done, fail) => {
    const server = createServer();
    server.unref();
    server.on('error', fail);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => done(port));
    });
  });
}

function waitForDriver(port, child) {
  return waitFor(async () => {
    if (child.exitCode !== null) throw new Error('WebKitWebDriver exited');
    try {
      return (await fetch(`http://127.0.0.1:${port}/status`)).ok;
    } catch {
      return false; // not listening yet
    }
  }, { timeout: 30000, what: 'WebKitWebDriver to listen' });
}

// The program's process, told apart from others by its data directory.
function findAppPid(binary, dataDir) {
  const name = `/${basename(binary)}`;
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const command = readFileSync(`/proc/${entry}/cmdline`, 'utf8').split('\0')[0];
      if (!command.endsWith(name)) continue;
      const env = readFileSync(`/proc/${entry}/environ`, 'utf8').split('\0');
      if (env.includes(`LUMORA_WRITER_DIR=${dataDir}`)) return Number(entry);
    } catch { /* gone meanwhile */ }
  }
  return null;
}

function alive(pid) {
  try { process.kill(pid, 0); return true; } catch { return false; }
}

// A private home: data directory, XDG folders and documents in a temp folder; given `library` (the text of a library
// file), the data directory is made with it inside.
export function makeHome(name = 'lumora-e2e-', library = null) {
  const home = mkdtempSync(join(tmpdir(), name));
  const dirs = {
    home,
    data: join(home, 'data'),
    xdgData: join(home, '.local/share'),
    documents: join(home, 'Documents'),
  };
  for (const dir of [dirs.xdgData, dirs.documents, join(home, '.config')]) mkdirSync(dir, { recursive: true });
  writeFileSync(join(home, '.config/user-dirs.dirs'), `XDG_DOCUMENTS_DIR="$HOME/Documents"\n`);
  if (library !== null) {
    mkdirSync(dirs.data, { recursive: true });
    writeFileSync(join(dirs.data, 'writer-library.json'), library);
  }
  return dirs;
}

// Starts `binary` (this tree's build unless told) with `args`; `env` adds to a private environment. With
// `discardHome`, stopping removes the home as well (a test that starts the program again on it leaves it out).
export async function startApp({ binary = appBinary, home = makeHome(), args = [], env = {}, discardHome = false } = {}) {
  const port = await freePort();
  const driverEnv = {
    ...process.env,
    HOME: home.home,
    XDG_DATA_HOME: home.xdgData,
    XDG_CONFIG_HOME: join(home.home, '.config'),
    XDG_CACHE_HOME: join(home.home, '.cache'),
    LUMORA_WRITER_DIR: home.data,
    ...env,
  };
  // The program's standard error reaches us through the driver, which starts it.
  const driverProcess = spawn('WebKitWebDriver', [`--port=${port}`], { env: driverEnv, stdio: ['ignore', 'ignore', 'pipe'] });
  let log = '';
  driverProcess.stderr.setEncoding('utf8');
  driverProcess.stderr.on('data', (chunk) => { log = (log + chunk).slice(-200_000); });
  const tidy = () => {
    driverProcess.kill();
    if (discardHome) rmSync(home.home, { recursive: true, force: true });
  };
  const capabilities = {
    browserName: 'lumora-writer',
    'webkitgtk:browserOptions': { binary, args: ['--automation', ...args] },
  };
  let driver;
  try {
    await waitForDriver(port, driverProcess);
    driver = await new Builder().usingServer(`http://127.0.0.1:${port}`).withCapabilities(capabilities).build();
  } catch (error) {
    tidy();
    throw error;
  }
  const pid = await waitFor(() => findAppPid(binary, driverEnv.LUMORA_WRITER_DIR));
  return {
    driver,
    home,
    pid,
    // Ids of this program's visible windows.
    windows: () => visibleAppWindows(pid),
    exited: () => !alive(pid),
    // What the program (and the driver) wrote to standard error so far.
    log: () => log,
    // Runs host command `command` from inside the page, as the interface does.
    // The answer crosses WebDriver as JSON text so member order survives.
    async invoke(command, commandArgs) {
      const answer = await driver.executeAsyncScript(
        `const done = arguments[arguments.length - 1];
         window.lumoraHost.invoke(arguments[0], arguments[1]).then(
           (value) => done({ ok: true, json: JSON.stringify(value) }),
           (error) => done({ ok: false, error: String(error) }));`,
        command, commandArgs ?? {});
      return answer.ok ? { ok: true, value: JSON.parse(answer.json) } : answer;
    },
    // Saves `text` as the whole library, sent as the page sends it: the raw body, in UTF-8.
    async saveLibrary(text) {
      const answer = await driver.executeAsyncScript(
        `const done = arguments[arguments.length - 1];
         window.lumoraHost.invokeBytes('library_save', new TextEncoder().encode(arguments[0]), {}).then(
           (value) => done({ ok: true, json: JSON.stringify(value) }),
           (error) => done({ ok: false, error: String(error) }));`,
        text);
      return answer.ok ? { ok: true, value: JSON.parse(answer.json) } : answer;
    },
    // Taken from the X server: WebKitGTK's automation screenshot waits for a
    // compositing frame that never comes while a CPU-drawn page is idle.
    async screenshot(name) {
      mkdirSync(artifactsDir, { recursive: true });
      const [id] = visibleAppWindows(pid);
      if (id) execFileSync('import', ['-window', id, join(artifactsDir, `${name}.png`)]);
    },
    // Ends the session and makes sure the program is gone before the next test.
    async stop() {
      await Promise.race([driver.quit().catch(() => {}), new Promise((r) => setTimeout(r, 3000))]);
      if (alive(pid)) process.kill(pid, 'SIGKILL');
      await waitFor(() => !alive(pid)).catch(() => {});
      tidy();
    },
  };
}

// Window ids of visible top-level windows whose title ends in "Lumora Writer" (X11; the page names its screen first),
// of one process when `pid` is given.
export function visibleAppWindows(pid) {
  const byPid = pid ? ['--pid', String(pid)] : [];
  try {
    return execFileSync('xdotool', ['search', '--all', '--onlyvisible', ...byPid, '--name', 'Lumora Writer$'], { encoding: 'utf8' })
      .split('\n').filter(Boolean);
  } catch {
    return [];
  }
}

// WebKitWebDriver fails a search as stale when a node it found goes before its handle is made (a notice
// leaving, a re-render): for a test that waits, that is "not there yet".
async function findAll(driver, locator) {
  try {
    return await driver.findElements(locator);
  } catch (error) {
    if (error?.name === 'StaleElementReferenceError') return [];
    throw error;
  }
}

/** The first element `locator` finds, once there is one. */
export const first = (driver, locator, timeout = 40000) =>
  waitFor(async () => (await findAll(driver, locator))[0], { timeout, what: String(locator) });

// Clicks what `locator` finds once it can take a click: a panel still sliding
// in, or a button under the report's sticky bar, is "not interactable" for a
// moment, and a re-render can replace the element meanwhile.
export async function clickWhenReady(driver, locator, { timeout = 20000 } = {}) {
  const passing = new Set(['ElementNotInteractableError', 'ElementClickInterceptedError', 'StaleElementReferenceError']);
  await waitFor(async () => {
    const [element] = await findAll(driver, locator);
    if (!element) return false;
    try {
      await driver.executeScript("arguments[0].scrollIntoView({ block: 'center' })", element);
      await element.click();
      return true;
    } catch (error) {
      if (passing.has(error?.name)) return false;
      throw error;
    }
  }, { timeout });
}

/**
 * Switches the interface to English and waits for the frame drawn anew in it. A new language replaces the frame's
 * elements, so an element found before the switch is gone once it lands: nothing is looked for until then.
 */
export async function chooseEnglish(driver) {
  if (await driver.executeScript("return document.documentElement.lang === 'en'")) return;
  await driver.executeScript("window.__frameBefore = document.querySelector('main.screen')");
  await clickWhenReady(driver, By.xpath("//button[normalize-space()='EN']"));
  await waitFor(
    () => driver.executeScript("const now = document.querySelector('main.screen'); return document.documentElement.lang === 'en' && !!now && now !== window.__frameBefore"),
    { what: 'the frame drawn anew in English' },
  );
}

/** The connection to the test centre `sim`, as the program reads it from its environment. */
export const centreEnv = (sim) => ({
  LUMORA_CENTRE_URL: sim.origin,
  LUMORA_CENTRE_TOKEN: DEMO_TOKEN,
  LUMORA_CENTRE_NAME: 'Demo Centre',
  LUMORA_STUDENT_NAME: 'Aziza',
});

/** Starts the program on `home`, connected to the test centre `sim` and stopped when the test ends, past its splash. */
export async function startWithCentre(t, sim, home) {
  const app = await startApp({ home, env: centreEnv(sim) });
  t.after(() => app.stop());
  await waitFor(() => app.windows().length > 0);
  await waitFor(() => app.driver.executeScript("return !document.getElementById('splash')"));
  return app;
}
