// Content that comes from outside, in the real program: a classmate's .writer
// file whose formatting nests 200,000 deep opens and takes keys (real X keys
// from xdotool); a restored library's link, style sheet and frame never reach
// the page.
import { after, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { By } from 'selenium-webdriver';
import { draft, launchWith, openDraft } from './support/drafts.mjs';
import { focusWindow, xdo } from './support/window-manager.mjs';
import { expectEventually, waitFor } from '../../support/wait.mjs';
import { first } from '../../support/desktop.mjs';

const running = [];
after(() => Promise.all(running.map((app) => app.stop())));

async function launch(...args) {
  const app = await launchWith(...args);
  running.push(app);
  return app;
}

// How deeply B elements nest in the editor, and the text of its first block.
const editorState = (driver) => driver.executeScript(
  `const el = document.querySelector('.manuscript');
   let deepest = 0;
   const walk = [[el, 0]];
   while (walk.length) {
     const [node, depth] = walk.pop();
     deepest = Math.max(deepest, depth);
     for (const child of node.children) walk.push([child, child.tagName === 'B' ? depth + 1 : depth]);
   }
   return { deepest, first: el.firstElementChild?.textContent ?? null };`);

test('a manuscript with formatting nested 200,000 deep opens and the keys typed into it land', async () => {
  const folder = mkdtempSync(join(tmpdir(), 'lumora-deep-'));
  const path = join(folder, 'Deep.writer');
  const depth = 200_000;
  writeFileSync(path, JSON.stringify({
    format: 'writer.manuscript', version: 2, exportedAt: new Date().toISOString(),
    document: draft({
      id: 'ignored', title: 'Deep essay', timerMinutes: 0, target: 0, templateId: undefined,
      content: `<p>${'<b>'.repeat(depth)}Deep text.${'</b>'.repeat(depth)}</p><p>Second paragraph.</p>`,
    }),
  }));
  const app = await launch([draft({ id: 'other', title: 'Another draft' })], { args: [path], english: false });
  const { driver } = app;
  await first(driver, By.css('.manuscript[aria-label="Deep essay"]'));
  const opened = await waitFor(async () => {
    const state = await editorState(driver);
    return state.first === 'Deep text.' ? state : null;
  }, { timeout: 40000, what: 'the deep text in the editor' });
  assert.ok(opened.deepest <= 16, `formatting nested ${opened.deepest} deep`);

  // The caret at the end of the deep text, where every key walks its ancestors.
  await driver.executeScript(
    `const el = document.querySelector('.manuscript');
     el.focus();
     const range = document.createRange();
     range.selectNodeContents(el.firstElementChild);
     range.collapse(false);
     getSelection().removeAllRanges();
     getSelection().addRange(range);`);
  const [id] = app.windows();
  await focusWindow(id);
  xdo('type', '--delay', '40', ' More');
  await expectEventually(async () => (await editorState(driver)).first, 'Deep text. More', { timeout: 20000 });
  await app.screenshot('desktop-deep-manuscript');
});

test('a restored library\'s link, style sheet and frame do not reach the page', async () => {
  const content =
    '<link rel="stylesheet" href="lumora://app/assets/missing.css"><style>body { display: none !important }</style>' +
    '<p>Kept <b>words</b>.</p><iframe src="lumora://app/index.html"></iframe><p>Last.</p>';
  const app = await launch([draft({ id: 'restored', title: 'Restored draft', content, words: 3 })]);
  const { driver } = app;
  await openDraft(driver, 'Restored draft');
  const page = await driver.executeScript(
    `const el = document.querySelector('.manuscript');
     return {
       html: el.innerHTML.replace(/ class="is-active"/g, ''),
       frames: document.querySelectorAll('iframe').length,
       bodyShown: getComputedStyle(document.body).display !== 'none',
     };`);
  assert.deepEqual(page, { html: '<p>Kept <b>words</b>.</p><p>Last.</p>', frames: 0, bodyShown: true });
  await app.screenshot('desktop-restored-library');
});
