// Saving through the real GTK save dialog of the desktop program, driven
// like a person would (xdotool), while the page keeps talking to the host.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { dialogWindow, otherWindow, typeIntoDialog, visibleWindows } from './support/dialogs.mjs';
import { waitFor } from '../../support/wait.mjs';
import { artifactsDir, startApp } from '../../support/desktop.mjs';

// Starts a host command that opens a dialog and, until it answers, keeps the
// page saving a counter through library_save: the counter growing on disk
// while the dialog is open shows the window and its commands stay live.
// `bytes` (an array of byte values) sends the call with invokeBytes.
function startDialogCall(app, command, args, bytes = null) {
  return app.driver.executeAsyncScript(
    `const [command, args, bytes, done] = arguments;
     let settled = false;
     const host = window.lumoraHost;
     const started = bytes ? host.invokeBytes(command, new Uint8Array(bytes), args) : host.invoke(command, args);
     const call = started.then(
       (value) => ({ ok: true, json: JSON.stringify(value) }),
       (error) => ({ ok: false, error: String(error) }));
     call.then((answer) => { settled = true; done(answer); });
     // A heartbeat: the page keeps saving at its own pace while the dialog is open.
     const betweenBeats = () => new Promise((r) => setTimeout(r, 50));
     (async () => {
       for (let beats = 1; !settled; beats++) {
         await host.invokeBytes('library_save', new TextEncoder().encode(JSON.stringify({ beats })), {});
         await betweenBeats();
       }
     })();`,
    command, args, bytes);
}

const beats = (app) => {
  try {
    return JSON.parse(readFileSync(join(app.home.data, 'writer-library.json'), 'utf8')).beats;
  } catch {
    return 0;
  }
};

async function withOpenDialog(app, title) {
  const window = await waitFor(() => dialogWindow(app.pid, title), { timeout: 20000 });
  const seen = beats(app);
  await waitFor(() => beats(app) >= seen + 3);
  assert.ok(dialogWindow(app.pid, title), 'the dialog is still open');
  return window;
}

test('save_text saves through the native save dialog and answers the path', async (t) => {
  const app = await startApp();
  t.after(() => app.stop());
  await waitFor(() => app.windows().length > 0);
  await app.driver.manage().setTimeouts({ script: 90000 });

  const title = 'Save the essay';
  const pending = startDialogCall(app, 'save_text', {
    kind: 'txt', name: 'My essay: draft?', text: 'Insho — matn\n', title, label: 'Plain text', reveal: false,
  });
  const dialog = await withOpenDialog(app, title);
  // The whole screen: the dialog is a window of its own, outside the web view.
  mkdirSync(artifactsDir, { recursive: true });
  execFileSync('import', ['-window', 'root', join(artifactsDir, 'save-dialog-open.png')]);
  // The suggestion is selected up to its extension; replace the whole name.
  typeIntoDialog(dialog, [{ key: 'ctrl+a' }, { type: 'e2e-essay' }, { key: 'Return' }]);

  const answer = await pending;
  assert.equal(answer.ok, true, answer.error);
  const expected = join(app.home.documents, 'Lumora Writer', 'e2e-essay.txt');
  assert.equal(JSON.parse(answer.json), expected);
  assert.equal(readFileSync(expected, 'utf8'), 'Insho — matn\n');
  await waitFor(() => !dialogWindow(app.pid, title));
});

test('a name typed without its extension is completed in the dialog, which asks before replacing that file', async (t) => {
  const app = await startApp();
  t.after(() => app.stop());
  await waitFor(() => app.windows().length > 0);
  await app.driver.manage().setTimeouts({ script: 90000 });
  const folder = join(app.home.documents, 'Lumora Writer');
  mkdirSync(folder, { recursive: true });
  const existing = join(folder, 'report.txt');
  writeFileSync(existing, 'the older report\n');

  const title = 'Save the report';
  const pending = startDialogCall(app, 'save_text', {
    kind: 'txt', name: 'Report', text: 'the new report\n', title, label: 'Plain text', reveal: false,
  });
  const dialog = await withOpenDialog(app, title);
  typeIntoDialog(dialog, [{ key: 'ctrl+a' }, { type: 'report' }, { key: 'Return' }]);
  // The dialog's own question, about report.txt, in a window of its own.
  const question = await waitFor(() => otherWindow(app.pid, [dialog, ...app.windows()]), { timeout: 20000 });
  mkdirSync(artifactsDir, { recursive: true });
  execFileSync('import', ['-window', 'root', join(artifactsDir, 'save-dialog-replace.png')]);
  typeIntoDialog(question, [{ key: 'Escape' }]);
  await waitFor(() => !visibleWindows(app.pid).includes(question), { timeout: 20000 });
  assert.ok(dialogWindow(app.pid, title), 'declining keeps the save dialog open');
  assert.equal(readFileSync(existing, 'utf8'), 'the older report\n');

  // Saving again asks again; replacing writes under the completed name only.
  typeIntoDialog(dialog, [{ key: 'Return' }]);
  const again = await waitFor(() => otherWindow(app.pid, [dialog, ...app.windows()]), { timeout: 20000 });
  typeIntoDialog(again, [{ key: 'Return' }]);
  const answer = await pending;
  assert.equal(answer.ok, true, answer.error);
  assert.equal(JSON.parse(answer.json), existing);
  assert.equal(readFileSync(existing, 'utf8'), 'the new report\n');
  assert.ok(!existsSync(join(folder, 'report')), 'nothing is written under the name as typed');
  await waitFor(() => !dialogWindow(app.pid, title));
});

test('open_writer reads the manuscript chosen in the native open dialog; cancelling answers null', async (t) => {
  const app = await startApp();
  t.after(() => app.stop());
  await waitFor(() => app.windows().length > 0);
  await app.driver.manage().setTimeouts({ script: 90000 });

  const title = 'Open a manuscript';
  const cancelled = startDialogCall(app, 'open_writer', { title, label: 'Manuscripts' });
  typeIntoDialog(await withOpenDialog(app, title), [{ key: 'Escape' }]);
  assert.deepEqual(await cancelled, { ok: true, json: 'null' });
  const folder = join(app.home.documents, 'Lumora Writer');
  assert.ok(existsSync(folder), 'the export folder is made before the dialog opens');

  const saved = await app.invoke('write_linked', { path: join(folder, 'Chosen.writer'), text: '{"format":"writer.manuscript"}' });
  assert.equal(saved.ok, true, saved.error);
  assert.match(saved.value.version, /^\d+:\d+\.\d+:\d+$/, 'the version of the file written');
  const opened = startDialogCall(app, 'open_writer', { title, label: 'Manuscripts' });
  // Typing a path opens the location bar of the GTK dialog.
  typeIntoDialog(await withOpenDialog(app, title), [{ type: join(folder, 'Chosen.writer') }, { key: 'Return' }]);
  const answer = await opened;
  assert.equal(answer.ok, true, answer.error);
  assert.deepEqual(JSON.parse(answer.json), {
    path: join(folder, 'Chosen.writer'), text: '{"format":"writer.manuscript"}', version: saved.value.version,
  });
});

test('save_bytes takes its arguments from headers and saves the raw bytes under the suggested name', async (t) => {
  const app = await startApp();
  t.after(() => app.stop());
  await waitFor(() => app.windows().length > 0);
  await app.driver.manage().setTimeouts({ script: 90000 });

  const bytes = [0x25, 0x50, 0x44, 0x46, 0x2d, 0x00, 0xff, 0x0a];
  const headers = {
    'x-kind': 'pdf', 'x-name': encodeURIComponent('My essay—final'), 'x-title': encodeURIComponent('Export — PDF'),
    'x-label': encodeURIComponent('PDF hujjat'), 'x-reveal': '1',
  };
  const refused = await startDialogCall(app, 'save_bytes', { ...headers, 'x-kind': 'PDF' }, bytes);
  assert.deepEqual(refused, { ok: false, error: 'unknown_kind' });
  assert.deepEqual(await app.invoke('save_bytes', { kind: 'pdf' }), { ok: false, error: 'expected_bytes' });

  const pending = startDialogCall(app, 'save_bytes', headers, bytes);
  // Accept the suggestion as it stands.
  typeIntoDialog(await withOpenDialog(app, 'Export — PDF'), [{ key: 'Return' }]);
  const answer = await pending;
  assert.equal(answer.ok, true, answer.error);
  const expected = join(app.home.documents, 'Lumora Writer', 'My essay—final.pdf');
  assert.equal(JSON.parse(answer.json), expected);
  assert.deepEqual([...readFileSync(expected)], bytes);
});
