// The desktop program under WebKitWebDriver, with its data in a private home; `binary` picks the build to drive.
import { spawn } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { Builder } from 'selenium-webdriver';

function freePort() {
  return new Promise((done, fail) => {
    const server = createServer();
    server.on('error', fail);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => done(port));
    });
  });
}

export async function waitFor(check, { timeout = 20000, step = 100 } = {}) {
  const end = Date.now() + timeout;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > end) throw new Error('timed out waiting');
    await new Promise((r) => setTimeout(r, step));
  }
}

/** Starts `binary` with a fresh data directory prepared by `prepare(dataDir)`; answers the driver and a stop action. */
export async function startDesktop(binary, prepare) {
  const home = mkdtempSync(join(tmpdir(), 'lumora-bench-home-'));
  const data = join(home, 'data');
  for (const dir of [data, join(home, '.local/share'), join(home, '.config')]) mkdirSync(dir, { recursive: true });
  prepare(data);
  const port = await freePort();
  const env = {
    ...process.env,
    HOME: home,
    XDG_DATA_HOME: join(home, '.local/share'),
    XDG_CONFIG_HOME: join(home, '.config'),
    XDG_CACHE_HOME: join(home, '.cache'),
    LUMORA_WRITER_DIR: data,
  };
  const driverProcess = spawn('WebKitWebDriver', [`--port=${port}`], { env, stdio: 'ignore' });
  const stop = async (driver) => {
    if (driver) await Promise.race([driver.quit().catch(() => {}), new Promise((r) => setTimeout(r, 3000))]);
    driverProcess.kill();
    rmSync(home, { recursive: true, force: true });
  };
  try {
    await waitFor(async () => {
      if (driverProcess.exitCode !== null) throw new Error('WebKitWebDriver exited');
      return fetch(`http://127.0.0.1:${port}/status`).then((r) => r.ok, () => false);
    });
    const driver = await new Builder()
      .usingServer(`http://127.0.0.1:${port}`)
      .withCapabilities({ browserName: 'lumora-writer', 'webkitgtk:browserOptions': { binary, args: ['--automation'] } })
      .build();
    return { driver, pid: driverProcess.pid, stop: () => stop(driver) };
  } catch (error) {
    await stop(null);
    throw error;
  }
}
