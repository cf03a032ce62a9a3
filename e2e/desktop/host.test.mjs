// The road from page to disk in the real program: the window appears, boot
// answers, a library saved by the page is on disk and comes back.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { By, Key } from 'selenium-webdriver';
import { waitFor } from '../../support/wait.mjs';
import { first, makeHome, startApp } from '../../support/desktop.mjs';

test('the desktop program boots, saves and loads its library', async (t) => {
  const home = makeHome();
  const manuscript = join(home.home, 'Essay.WRITER');
  writeFileSync(manuscript, '{"format":"writer.manuscript"}');
  const notes = join(home.home, 'notes.txt');
  writeFileSync(notes, 'not a manuscript');
  const app = await startApp({ home, args: [notes, manuscript] });
  t.after(() => app.stop());

  await waitFor(() => app.windows().length > 0);
  await waitFor(() => app.driver.executeScript("return !document.getElementById('splash')"));
  await app.screenshot('host-first-window');

  const boot = await app.invoke('boot');
  assert.equal(boot.ok, true, boot.error);
  assert.deepEqual(Object.keys(boot.value), ['version', 'platform', 'os', 'arch', 'data_dir', 'library_path', 'open_path', 'centre', 'centre_error', 'library_bytes']);
  assert.equal(boot.value.version, '2.0.0');
  assert.equal(boot.value.platform, 'linux');
  assert.equal(boot.value.data_dir, home.data);
  assert.equal(boot.value.library_path, join(home.data, 'writer-library.json'));
  assert.equal(boot.value.open_path, manuscript);

  const library = JSON.stringify({ format: 'writer.library', version: 2, documents: [{ id: 'd1', title: 'Ünïcode ✓ "</script>"' }] });
  const saved = await app.saveLibrary(library);
  assert.deepEqual(saved, { ok: true, value: { bytes: Buffer.byteLength(library) } });
  assert.equal(readFileSync(join(home.data, 'writer-library.json'), 'utf8'), library);
  // The library itself, sent as the bytes on disk and parsed once by the page.
  assert.deepEqual(await app.invoke('library_read'), { ok: true, value: JSON.parse(library) });

  assert.deepEqual(await app.saveLibrary('{'), { ok: false, error: 'library_invalid' });
  // JSON arguments are not the library's bytes.
  assert.deepEqual(await app.invoke('library_save', { contents: '[1]' }), { ok: false, error: 'expected_bytes' });
  const unknown = await app.invoke('delete_everything');
  assert.equal(unknown.ok, false);
  assert.match(unknown.error, /^unknown command/);
  assert.equal(readFileSync(join(home.data, 'writer-library.json'), 'utf8'), library);
});

test('the page cannot reach the host without the secret, leave the app, or evaluate strings', async (t) => {
  const app = await startApp();
  t.after(() => app.stop());
  await waitFor(() => app.windows().length > 0);

  const status = await app.driver.executeAsyncScript(`
    const done = arguments[arguments.length - 1];
    fetch('lumora://app/ipc/boot', { method: 'POST', body: '{}' }).then((r) => done(r.status), (e) => done(String(e)));`);
  assert.equal(status, 403);

  const evalBlocked = await app.driver.executeScript(`try { return eval('1 + 1') !== 2; } catch (e) { return true; }`);
  assert.equal(evalBlocked, true);

  await app.driver.executeScript(`window.location.href = 'https://example.com/';`);
  await waitFor(() => app.driver.executeScript('return document.documentElement.dataset.refusedNavigations === "1"'),
    { what: 'the navigation refused' });
  assert.match(await app.driver.getCurrentUrl(), /^lumora:\/\/app\//);
  assert.equal(existsSync(join(app.home.data, 'writer-library.json')), false);
});

test('closing the window waits for the page to save first', async (t) => {
  const app = await startApp();
  t.after(() => app.stop());
  await waitFor(() => app.windows().length > 0);

  await app.driver.executeScript(`
    window.lumoraHost.window.onCloseRequested(async () => {
      const slowSave = () => new Promise((r) => setTimeout(r, 300));
      await slowSave();
      await window.lumoraHost.invokeBytes('library_save', new TextEncoder().encode('{"saved":"on close"}'), {});
    });
    window.lumoraHost.window.close();`);
  await waitFor(() => app.exited());
  assert.equal(readFileSync(join(app.home.data, 'writer-library.json'), 'utf8'), '{"saved":"on close"}');
});

test('a drag region moves the real window; buttons inside it stay clickable', async (t) => {
  const app = await startApp();
  t.after(() => app.stop());
  const [id] = await waitFor(() => { const ids = app.windows(); return ids.length ? ids : null; });
  // The splash lies above everything until it ends.
  await waitFor(() => app.driver.executeScript("return !document.getElementById('splash')"));
  await app.driver.executeScript(`
    const bar = document.createElement('div');
    bar.setAttribute('data-drag-region', '');
    bar.style.cssText = 'position:fixed;z-index:99999;left:0;top:0;width:100%;height:60px;background:#c60';
    const button = document.createElement('button');
    button.textContent = 'x';
    button.style.cssText = 'position:absolute;right:0;top:0;width:60px;height:60px';
    button.addEventListener('click', () => { window.__clicked = true; });
    bar.append(button);
    document.body.append(bar);`);
  const position = () => {
    const out = execFileSync('xdotool', ['getwindowgeometry', id], { encoding: 'utf8' });
    const [, x, y] = out.match(/Position: (-?\d+),(-?\d+)/);
    return { x: Number(x), y: Number(y) };
  };
  const before = position();
  const xdo = (...args) => execFileSync('xdotool', args.map(String));
  xdo('mousemove', before.x + 300, before.y + 30, 'mousedown', 1);
  await waitFor(() => app.driver.executeScript("return document.documentElement.hasAttribute('data-window-drag')"),
    { what: 'the host to begin the drag' });
  // The window follows each move before the next.
  xdo('mousemove', before.x + 350, before.y + 60);
  await waitFor(() => position().x === before.x + 50, { what: 'the window to follow the pointer' });
  xdo('mousemove', before.x + 400, before.y + 90);
  await waitFor(() => position().x === before.x + 100, { what: 'the window to follow the pointer' });
  xdo('mouseup', 1);
  await waitFor(() => position().x === before.x + 100);
  assert.deepEqual(position(), { x: before.x + 100, y: before.y + 60 });

  const moved = position();
  xdo('mousemove', moved.x + 1400 - 30, moved.y + 30, 'click', 1);
  assert.equal(await waitFor(() => app.driver.executeScript('return window.__clicked === true')), true);
  assert.deepEqual(position(), moved);
});

test('the spell checker loads its dictionary only after the window is shown', async (t) => {
  const home = makeHome();
  const trace = join(home.home, 'start-trace.txt');
  const app = await startApp({ home, env: { LUMORA_WRITER_TRACE_START: trace } });
  t.after(() => app.stop());
  const events = () => (existsSync(trace) ? readFileSync(trace, 'utf8') : '').split('\n').filter(Boolean).map((line) => line.replace(/^[\d.]+ /, ''));
  await waitFor(() => events().includes('spell checker started'), { timeout: 30000 });
  const order = events();
  const at = (event) => order.indexOf(event);
  assert.ok(at('page requested') >= 0 && at('window shown') > at('page requested'), order.join(' | '));
  assert.ok(at('spell checker started') > at('window shown'), order.join(' | '));
});

test('an autosave sends only the drafts that changed, and the file stays the one a whole save writes', async (t) => {
  const home = makeHome();
  mkdirSync(home.data, { recursive: true });
  const library = join(home.data, 'writer-library.json');
  const now = Date.now();
  const draft = (n, text) => ({
    id: `draft-${n}`, title: `Kept draft ${n} «ўзбек» 👩`, exam: 'free', task: 'free', prompt: '',
    content: `<p>${text}</p>`, notes: 'quote " and \\ back', target: 0, timerMinutes: 0, timeSpent: 0,
    words: 3, createdAt: now - n, updatedAt: now - n, assessments: [], pending: null,
  });
  // Written by hand, not as the page writes drafts: the first save goes whole, the later ones build on it.
  writeFileSync(library, JSON.stringify({
    format: 'writer.library', version: 2, activity: {},
    documents: [draft(1, 'Edited draft here.'), draft(2, 'Kept as it is.'), draft(3, 'Also kept.')],
  }));
  const app = await startApp({ home });
  t.after(() => app.stop());
  const { driver } = app;
  await waitFor(() => driver.executeScript("return !document.getElementById('splash')"));
  await driver.executeScript(`
    window.__saves = [];
    const send = window.fetch;
    window.fetch = function (input, init) {
      const kind = /ipc\\/(library_save(?:_changes)?)$/.exec(String(input));
      if (kind) window.__saves.push(kind[1]);
      return send.call(this, input, init);
    };`);

  const row = await first(driver, By.xpath("//button[contains(@class, 'list-row')][.//*[text()='Kept draft 1 «ўзбек» 👩']]"));
  await row.click();
  const page = await first(driver, By.css('.manuscript'));
  await page.click();
  const typed = async (words) => {
    await page.sendKeys(Key.END, words);
    return waitFor(() => {
      const text = readFileSync(library, 'utf8');
      return text.includes(words) ? text : null;
    });
  };
  const whole = await typed(' First edit.');
  const changed = await typed(' Second edit, «ўзбек».');
  const saves = await driver.executeScript('return window.__saves');
  assert.deepEqual(saves.slice(-1), ['library_save_changes'], `saves sent: ${saves}`);

  // Compact, one value, as JSON.stringify writes the library; the drafts not edited are the same bytes as before.
  assert.equal(changed, JSON.stringify(JSON.parse(changed)));
  const { documents } = JSON.parse(changed);
  assert.deepEqual(documents.map((doc) => doc.id), ['draft-1', 'draft-2', 'draft-3']);
  for (const doc of documents.slice(1)) {
    const bytes = JSON.stringify(doc);
    assert.ok(whole.includes(bytes) && changed.includes(bytes), doc.id);
  }
  assert.match(documents[0].content, /First edit\. Second edit, «ўзбек»\./);
});
