// What the student types reaches the library: after a pause, on Ctrl S, and when the page goes mid-sentence.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { caretInBlock, draft, openEditor, recordedToasts, recordToasts, storedDraft } from './support/editor.mjs';
import { waitForMark } from './support/preview.mjs';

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
  assert.equal(await page.locator('.save-indicator').textContent(), 'Not saved');
  assert.equal(await page.locator('.manuscript p').first().textContent(), 'Nothing is lost.');

  await page.evaluate(() => (window.__refuse = false));
  await page.keyboard.press('Control+s');
  await page.locator('.toast-info', { hasText: 'Saved' }).waitFor();
  assert.match((await storedDraft(page)).content, /Nothing is lost\./);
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
