// A draft linked to a .writer file, in the real program, when the file and the
// draft disagree: a newer copy put over the file while the program was closed
// is not overwritten by the next save, and opening an older copy of the file
// does not replace the newer draft. Each time the student chooses.
import { after, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { By } from 'selenium-webdriver';
import { caretInBlock, draft, launchWith, openDraft, settled, storedLibrary, type } from './support/drafts.mjs';
import { expectEventually, waitFor } from '../../support/wait.mjs';
import { first } from '../../support/desktop.mjs';

const running = [];
after(() => Promise.all(running.map((app) => app.stop())));

async function launch(...args) {
  const app = await launchWith(...args);
  running.push(app);
  return app;
}

function manuscript(content, updatedAt) {
  return JSON.stringify({
    format: 'writer.manuscript', version: 2, exportedAt: new Date(updatedAt).toISOString(),
    document: draft({ id: 'in-file', title: 'Linked essay', content, updatedAt, createdAt: updatedAt, timerMinutes: 0, target: 0, templateId: undefined }),
  }, null, 2);
}

/** The version the host gives a file: its size, modification time and file number. */
function hostVersion(path) {
  const st = statSync(path, { bigint: true });
  return `${st.size}:${st.mtimeNs / 1_000_000_000n}.${st.mtimeNs % 1_000_000_000n}:${st.ino}`;
}

const fileContent = (path) => JSON.parse(readFileSync(path, 'utf8')).document.content;

async function choose(driver, choice) {
  const dialog = await first(driver, By.css('.linked-file-dialog'));
  await (await dialog.findElement(By.css(`.linked-file-choice[data-choice="${choice}"]`))).click();
  await waitFor(async () => (await driver.findElements(By.css('.linked-file-dialog'))).length === 0);
}

test('a newer copy put over a linked file is not overwritten by the next save; "Keep both" opens it as its own draft', async () => {
  const folder = mkdtempSync(join(tmpdir(), 'lumora-linked-'));
  const path = join(folder, 'Linked essay.writer');
  const day = Date.now() - 86_400_000;
  writeFileSync(path, manuscript('<p>Library words.</p>', day));
  const linked = draft({
    id: 'linked', title: 'Linked essay', content: '<p>Library words.</p>', words: 2, timerMinutes: 0, target: 0,
    templateId: undefined, updatedAt: day, createdAt: day, filePath: path, fileVersion: hostVersion(path),
  });
  // While the program was closed, a newer copy came from a USB stick.
  writeFileSync(path, manuscript('<p>Newer words from the USB stick.</p>', Date.now()));
  const app = await launch([linked]);
  const { driver } = app;

  await openDraft(driver, 'Linked essay');
  await caretInBlock(driver, 0);
  await type(driver, ' Typed today.');
  const dialog = await first(driver, By.css('.linked-file-dialog'), 20000);
  assert.equal(await dialog.getAttribute('aria-label'), '“Linked essay.writer” was changed outside Lumora Writer');
  await waitFor(() => storedLibrary(app.home).documents[0]?.content.includes('Typed today.'));
  assert.equal(fileContent(path), '<p>Newer words from the USB stick.</p>', 'the newer copy is still there');
  await settled(driver);
  await app.screenshot('desktop-linked-file-changed');

  await choose(driver, 'keepBoth');
  await expectEventually(
    () => driver.executeScript("return document.querySelector('.manuscript')?.textContent ?? null"),
    'Newer words from the USB stick.',
  );
  const documents = await waitFor(() => {
    const docs = storedLibrary(app.home).documents;
    return docs.length === 2 ? docs : null;
  });
  const [fromFile, kept] = documents;
  assert.equal(fromFile.filePath, path);
  assert.equal(fromFile.content, '<p>Newer words from the USB stick.</p>');
  assert.equal(kept.id, 'linked');
  assert.equal(kept.filePath, undefined);
  assert.match(kept.content, /Library words\.\sTyped today\./);

  // The file follows the draft that is linked to it now.
  await caretInBlock(driver, 0);
  await type(driver, ' And more.');
  await expectEventually(() => fileContent(path), '<p>Newer words from the USB stick. And more.</p>', { timeout: 20000 });
});

test('opening an older copy of a linked file asks before replacing the newer draft; "Keep this draft" rewrites the file', async () => {
  const folder = mkdtempSync(join(tmpdir(), 'lumora-linked-'));
  const path = join(folder, 'Linked essay.writer');
  const older = Date.now() - 2 * 86_400_000;
  writeFileSync(path, manuscript('<p>An old copy.</p>', older));
  const newer = draft({
    id: 'linked', title: 'Linked essay', content: '<p>The newest words.</p>', words: 3, timerMinutes: 0, target: 0,
    templateId: undefined, filePath: path, fileVersion: hostVersion(path),
  });
  const app = await launch([newer], { args: [path], english: false });
  const { driver } = app;

  const dialog = await first(driver, By.css('.linked-file-dialog'), 30000);
  const choices = await driver.executeScript(
    "return [...document.querySelectorAll('.linked-file-choice')].map((b) => b.dataset.choice)");
  assert.deepEqual(choices, ['keepBoth', 'useFile', 'keepDraft']);
  assert.ok(await dialog.getAttribute('aria-label'));
  assert.equal(storedLibrary(app.home).documents[0].content, '<p>The newest words.</p>');
  await settled(driver);
  await app.screenshot('desktop-linked-file-older');

  await choose(driver, 'keepDraft');
  await first(driver, By.css('.manuscript[aria-label="Linked essay"]'));
  assert.equal(await driver.executeScript("return document.querySelector('.manuscript').textContent"), 'The newest words.');
  await expectEventually(() => fileContent(path), '<p>The newest words.</p>');
  assert.deepEqual(storedLibrary(app.home).documents.map((d) => d.id), ['linked']);
});
