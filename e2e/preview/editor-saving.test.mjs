// What the student types reaches the library: after a pause, on Ctrl S, and when the page goes mid-sentence.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { caretInBlock, draft, openEditor, recordedToasts, recordToasts, storedDraft } from './support/editor.mjs';
import { waitForMark } from './support/preview.mjs';
import { expectEventually } from '../../support/wait.mjs';

// A browser storage that refuses the library once the test says so.
function refusingStorage() {
  const setItem = Storage.prototype.setItem;
  Storage.prototype.setItem = function (key, value) {
    if (key === 'writer.library.v2' && window.__refuse) throw new Error('QuotaExceededError');
    return setItem.call(this, key, value);
  };
}

test('Ctrl S with a failing save shows the error notice and keeps the text', async (t) => {
  const { s, page } = await openEditor(t, { beforeLoad: refusingStorage });
  await caretInBlock(page, 0);
  await page.keyboard.type('Nothing is lost.');
  await page.evaluate(() => (window.__refuse = true));
  await recordToasts(page);
  await page.keyboard.press('Control+s');
  await page.locator('.toast-error', { hasText: 'Couldn’t save. Your text is still here — try Save as.' }).waitFor();
  await expectEventually(() => page.locator('.save-indicator').textContent(), 'Not saved');
  assert.equal(await page.locator('.manuscript p').first().textContent(), 'Nothing is lost.');

  await page.evaluate(() => (window.__refuse = false));
  await page.keyboard.press('Control+s');
  await page.locator('.toast-info', { hasText: 'Saved' }).waitFor();
  await expectEventually(async () => (await storedDraft(page)).content, /Nothing is lost\./);
  assert.deepEqual(await recordedToasts(page), ['Couldn’t save. Your text is still here — try Save as.', 'Saved']);
  assert.deepEqual(s.errors, []);
});

test('text typed just before the page goes is in the library when it comes back', async (t) => {
  const { s, page } = await openEditor(t);
  await caretInBlock(page, 0);
  await page.keyboard.type('Mid-sentence');
  await page.reload();
  await waitForMark(page, 'writer:interactive');
  const stored = await storedDraft(page);
  assert.match(stored.content, /^<p data-label="Intro" data-hint="[^"]+">Mid-sentence<\/p>/);
  assert.equal(stored.words, 1);
  assert.doesNotMatch(stored.content, /is-active|data-empty/);
  assert.deepEqual(s.errors, []);
});

test('the word target notice appears once per opening, only when the target is first reached', async (t) => {
  const words = (n) => Array.from({ length: n }, (_, i) => `w${i}`).join(' ');
  const { s, page } = await openEditor(t, { doc: draft({ content: `<p>${words(248)}</p>`, words: 248, target: 250 }) });
  await recordToasts(page);
  await caretInBlock(page, 0);
  await page.keyboard.type(' one two');
  await page.locator('.toast', { hasText: 'Word target reached — nice.' }).waitFor();
  for (let i = 0; i < 8; i++) await page.keyboard.press('Backspace');
  await page.keyboard.type(' three four');
  await page.locator('.words-pill.is-done').waitFor();
  await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
  assert.deepEqual(await recordedToasts(page), ['Word target reached — nice.']);
  assert.deepEqual(s.errors, []);
});

// A storage that refuses the library as the desktop host does when its text escapes half of a surrogate pair.
function strictStorage() {
  const setItem = Storage.prototype.setItem;
  Storage.prototype.setItem = function (key, value) {
    if (key === 'writer.library.v2' && /\\ud[89a-f][0-9a-f]{2}/i.test(value)) throw new Error('the library is not valid UTF-8');
    return setItem.call(this, key, value);
  };
}

test('half of a surrogate pair pasted from a broken source is saved as U+FFFD, and later saves still succeed', async (t) => {
  const { s, page } = await openEditor(t, { beforeLoad: strictStorage });
  await caretInBlock(page, 0);
  await page.keyboard.type('Broken');
  // The page's real clipboard would mend the text on its way, so the paste comes as the editor receives it.
  await page.evaluate(() => {
    const data = new DataTransfer();
    data.setData('text/plain', ` ${String.fromCharCode(0xd83d)}paste`);
    document.querySelector('.manuscript').dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }));
  });
  await page.waitForFunction(() => document.querySelector('.manuscript p').textContent.includes('\ud83d'));
  await page.waitForFunction(
    () => JSON.parse(localStorage.getItem('writer.library.v2')).documents[0].content.includes('Broken \ufffdpaste'),
    null,
    { timeout: 15000 },
  );
  await page.keyboard.type(' and more');
  await page.waitForFunction(
    () => JSON.parse(localStorage.getItem('writer.library.v2')).documents[0].content.includes('\ufffdpaste and more'),
    null,
    { timeout: 15000 },
  );
  await page.locator('.save-indicator', { hasText: /^Saved$/ }).waitFor();
  assert.deepEqual(s.errors, []);
});
