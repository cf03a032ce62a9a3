// The road from page to disk in the real program: the window appears, boot
// answers, a library saved by the page is on disk and comes back.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { startApp, makeHome, visibleAppWindows, waitFor } from './support/app.mjs';

test('the desktop program boots, saves and loads its library', async (t) => {
  const home = makeHome();
  const manuscript = join(home.home, 'Essay.WRITER');
  writeFileSync(manuscript, '{"format":"writer.manuscript"}');
  const notes = join(home.home, 'notes.txt');
  writeFileSync(notes, 'not a manuscript');
  const app = await startApp({ home, args: [notes, manuscript] });
  t.after(() => app.stop());

  await waitFor(() => visibleAppWindows().length > 0);
  await app.screenshot('host-first-window');

  const boot = await app.invoke('boot');
  assert.equal(boot.ok, true, boot.error);
  assert.deepEqual(Object.keys(boot.value), ['version', 'platform', 'os', 'arch', 'data_dir', 'library_path', 'open_path', 'centre', 'centre_error']);
  assert.equal(boot.value.version, '2.0.0');
  assert.equal(boot.value.platform, 'linux');
  assert.equal(boot.value.data_dir, home.data);
  assert.equal(boot.value.library_path, join(home.data, 'writer-library.json'));
  assert.equal(boot.value.open_path, manuscript);

  const library = JSON.stringify({ format: 'writer.library', version: 2, documents: [{ id: 'd1', title: 'Ünïcode ✓ "</script>"' }] });
  const saved = await app.invoke('library_save', { contents: library });
  assert.deepEqual(saved, { ok: true, value: null });
  assert.equal(readFileSync(join(home.data, 'writer-library.json'), 'utf8'), library);
  assert.deepEqual(await app.invoke('library_load'), { ok: true, value: library });

  assert.deepEqual(await app.invoke('library_save', { contents: '{' }), { ok: false, error: 'library_invalid' });
  const mistyped = await app.invoke('library_save', { contents: 5 });
  assert.equal(mistyped.ok, false);
  assert.match(mistyped.error, /^invalid args/);
  const unknown = await app.invoke('delete_everything');
  assert.equal(unknown.ok, false);
  assert.match(unknown.error, /^unknown command/);
  assert.equal(readFileSync(join(home.data, 'writer-library.json'), 'utf8'), library);
});

test('the page cannot reach the host without the secret, leave the app, or evaluate strings', async (t) => {
  const app = await startApp();
  t.after(() => app.stop());
  await waitFor(() => visibleAppWindows().length > 0);

  const status = await app.driver.executeAsyncScript(`
    const done = arguments[arguments.length - 1];
    fetch('lumora://app/ipc/boot', { method: 'POST', body: '{}' }).then((r) => done(r.status), (e) => done(String(e)));`);
  assert.equal(status, 403);

  const evalBlocked = await app.driver.executeScript(`try { return eval('1 + 1') !== 2; } catch (e) { return true; }`);
  assert.equal(evalBlocked, true);

  await app.driver.executeScript(`window.location.href = 'https://example.com/';`);
  await new Promise((r) => setTimeout(r, 500));
  assert.match(await app.driver.getCurrentUrl(), /^lumora:\/\/app\//);
  assert.equal(existsSync(join(app.home.data, 'writer-library.json')), false);
});

test('closing the window waits for the page to save first', async (t) => {
  const app = await startApp();
  t.after(() => app.stop());
  await waitFor(() => visibleAppWindows().length > 0);

  await app.driver.executeScript(`
    window.lumoraHost.window.onCloseRequested(async () => {
      await new Promise((r) => setTimeout(r, 300));
      await window.lumoraHost.invoke('library_save', { contents: '{"saved":"on close"}' });
    });
    window.lumoraHost.window.close();`);
  await waitFor(() => visibleAppWindows().length === 0);
  assert.equal(readFileSync(join(app.home.data, 'writer-library.json'), 'utf8'), '{"saved":"on close"}');
});
