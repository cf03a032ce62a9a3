// The keyboard shortcuts typed on a real X keyboard (xdotool), under the US
// layout and under a Russian one, where the same keys give Cyrillic letters:
// the palette and the new-session dialog from home, the editor's formatting,
// undo and redo (each run once, not also by the engine), save, save as, focus
// mode and assess, and undo in a text box.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { By } from 'selenium-webdriver';
import { dialogWindow, typeIntoDialog } from './support/dialogs.mjs';
import { draft, launchWith, leaveEditor, openDraft, recordToasts, waitForToast } from './support/drafts.mjs';
import { focusWindow, x, xdo } from './support/window-manager.mjs';
import { waitFor } from '../../support/wait.mjs';
import { first } from '../../support/desktop.mjs';

// The keysym each shortcut's key gives, layout by layout.
const LAYOUTS = [
  {
    name: 'US', layout: 'us',
    keys: { k: 'k', n: 'n', b: 'b', i: 'i', u: 'u', z: 'z', y: 'y', s: 's', f: 'f' },
  },
  {
    // Russian first and active, with US as the second layout, as Russian speakers set it up.
    name: 'Russian', layout: 'ru,us',
    keys: {
      k: 'Cyrillic_el', n: 'Cyrillic_te', b: 'Cyrillic_i', i: 'Cyrillic_sha', u: 'Cyrillic_ghe', z: 'Cyrillic_ya',
      y: 'Cyrillic_en', s: 'Cyrillic_yeru', f: 'Cyrillic_a',
    },
  },
];

let app;
let id;
let savedKeymap;
before(async () => {
  savedKeymap = join(mkdtempSync(join(tmpdir(), 'lumora-xkb-')), 'keymap.xkb');
  x('xkbcomp', '-xkb', process.env.DISPLAY, savedKeymap);
  const docs = LAYOUTS.map(({ name }) =>
    draft({ id: name, title: `${name} keys`, content: '<p>Start.</p>', words: 1, timerMinutes: 0, target: 0, templateId: undefined }));
  app = await launchWith(docs);
  [id] = app.windows();
});
after(async () => {
  await app?.stop();
  // The display is shared with the next test files.
  if (savedKeymap) x('xkbcomp', savedKeymap, process.env.DISPLAY);
});

/** Keys pressed on the X keyboard into the program's window, e.g. press('ctrl+shift+Cyrillic_a'). */
async function press(keys) {
  await focusWindow(id);
  xdo('key', keys);
}

const driver = () => app.driver;
const isOpen = (css) => driver().executeScript('return !!document.querySelector(arguments[0])', css);
const until = (check, what) => waitFor(check, { timeout: 20000 }).catch(() => assert.fail(`never: ${what}`));

// The inline elements around the first block's text, outermost first.
const styles = () => driver().executeScript(
  `const block = document.querySelector('.manuscript p');
   const walker = document.createTreeWalker(block, NodeFilter.SHOW_TEXT);
   const tags = [];
   for (let node = walker.nextNode()?.parentElement; node && node !== block; node = node.parentElement) tags.unshift(node.tagName.toLowerCase());
   return tags;`);

for (const { name, layout, keys } of LAYOUTS) {
  describe(`${name} layout`, () => {
    before(() => {
      x('setxkbmap', '-layout', layout);
      // The program reads the new keymap from the X server's notice of it.
      assert.match(x('setxkbmap', '-query'), new RegExp(`layout:\\s+${layout}$`, 'm'));
    });

    test('Ctrl K opens and closes the command palette; Ctrl N opens the new-session dialog', async () => {
      await first(driver(), By.css('.home-page'));
      await press(`ctrl+${keys.k}`);
      await until(() => isOpen('.modal.palette'), 'the palette opened');
      await press(`ctrl+${keys.k}`);
      await until(async () => !(await isOpen('.modal.palette')), 'the palette closed');
      await press(`ctrl+${keys.n}`);
      await until(() => isOpen('.modal.setup'), 'the new-session dialog opened');
      await press('Escape');
      await until(async () => !(await isOpen('.modal.setup')), 'the new-session dialog closed');
    });

    test('in the editor: Ctrl B, I, U format once; Ctrl Z, Ctrl Shift Z, Ctrl Y; Ctrl S, Ctrl Shift S; Ctrl Shift F; Ctrl Enter', async (t) => {
      await openDraft(driver(), `${name} keys`);
      t.after(() => leaveEditor(driver()));
      await driver().executeScript(
        `const block = document.querySelector('.manuscript p');
         block.parentElement.focus();
         const range = document.createRange();
         range.selectNodeContents(block);
         getSelection().removeAllRanges();
         getSelection().addRange(range);`);
      const steps = [
        [`ctrl+${keys.b}`, ['b']],
        [`ctrl+${keys.i}`, ['b', 'i']],
        [`ctrl+${keys.u}`, ['b', 'i', 'u']],
        [`ctrl+${keys.z}`, ['b', 'i']],
        [`ctrl+shift+${keys.z}`, ['b', 'i', 'u']],
        [`ctrl+${keys.z}`, ['b', 'i']],
        [`ctrl+${keys.y}`, ['b', 'i', 'u']],
      ];
      for (const [combo, expected] of steps) {
        await press(combo);
        // A key run twice (by the page and by the engine) would toggle the style back off.
        await waitFor(async () => JSON.stringify(await styles()) === JSON.stringify(expected), { timeout: 20000 })
          .catch(async () => assert.deepEqual(await styles(), expected, `after ${combo}`));
      }

      await recordToasts(driver());
      await press(`ctrl+${keys.s}`);
      await waitForToast(driver(), 'Saved');

      await press(`ctrl+shift+${keys.f}`);
      await until(() => isOpen('.editor.is-focus'), 'focus mode on');
      await press(`ctrl+shift+${keys.f}`);
      await until(async () => !(await isOpen('.editor.is-focus')), 'focus mode off');

      await press(`ctrl+shift+${keys.s}`);
      const dialog = await waitFor(() => dialogWindow(app.pid, 'Save draft as'), { timeout: 60000 });
      typeIntoDialog(dialog, [{ key: 'Escape' }]);
      await until(() => !dialogWindow(app.pid, 'Save draft as'), 'the save dialog closed');

      await press('ctrl+Return');
      await until(() => isOpen('.modal.assess'), 'the assess dialog opened');
      await press('Escape');
      await until(async () => !(await isOpen('.modal.assess')), 'the assess dialog closed');
    });

    test('Ctrl Z and Ctrl Y undo and redo in the notes', async (t) => {
      await openDraft(driver(), `${name} keys`);
      t.after(() => leaveEditor(driver()));
      await (await first(driver(), By.id('panel-tab-notes'))).click();
      const notes = await first(driver(), By.css('.side-panel textarea'));
      await notes.click();
      await notes.sendKeys('A note');
      const value = () => driver().executeScript("return document.querySelector('.side-panel textarea').value");
      await until(async () => (await value()) === 'A note', 'the note typed');
      await press(`ctrl+${keys.z}`);
      await until(async () => (await value()) === '', 'the note undone');
      await press(`ctrl+${keys.y}`);
      await until(async () => (await value()) === 'A note', 'the note redone');
    });
  });
}
