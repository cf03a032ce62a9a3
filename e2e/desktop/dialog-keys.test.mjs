// Keys typed on a real X keyboard (xdotool) around the program's dialogs and popovers: after one closes, the next
// word lands exactly where the caret was; while a modal dialog is open nothing behind it takes a key; and typing on
// through the end of an exam-conditions session loses no key to the assess dialog.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { By } from 'selenium-webdriver';
import { CHECK_CASES, checksContent, placeCaretInside, readCheckMarks } from '../fixtures/instant-checks.mjs';
import { caretInBlock, draft, launchWith, leaveEditor, openDraft, settled } from './support/drafts.mjs';
import { focusWindow, geometry, xdo } from './support/window-manager.mjs';
import { expectEventually, waitFor } from '../../support/wait.mjs';
import { clickWhenReady, first } from '../../support/desktop.mjs';

const PARAGRAPHS = ['Cities grow every year.', 'Many people move there for work.', 'Some of them return home later.'];
const WRITTEN = PARAGRAPHS.map((p) => `<p>${p}</p>`).join('');

/** Keys pressed on the X keyboard into the program's window, e.g. keys(app, 'ctrl+Return'). */
async function keys(app, ...names) {
  await focusWindow(app.windows()[0]);
  for (const name of names) xdo('key', '--clearmodifiers', name);
}

/** Text typed on the X keyboard into whatever holds the focus. */
async function typeText(app, text) {
  await focusWindow(app.windows()[0]);
  xdo('type', '--delay', '20', text);
}

/** A real pointer press on the middle of what `css` finds. */
async function clickOn(app, css) {
  const [id] = app.windows();
  await first(app.driver, By.css(css));
  const box = await app.driver.executeScript(
    'const r = document.querySelector(arguments[0]).getBoundingClientRect(); return { x: r.x + r.width / 2, y: r.y + r.height / 2 };',
    css,
  );
  const at = geometry(id);
  await focusWindow(id);
  xdo('mousemove', '--sync', Math.round(at.x + box.x), Math.round(at.y + box.y));
  xdo('click', '1');
}

/** Resumes the paused timer from its popover, and waits until it runs. */
async function resume(app) {
  await clickWhenReady(app.driver, By.xpath("//*[contains(@class, 'timer-menu')]//button[normalize-space()='Resume']"));
  await waitFor(() => isOpen(app, '.timer-pill.is-running'), { what: 'the timer running' });
}

const isOpen = (app, css) => app.driver.executeScript('return !!document.querySelector(arguments[0])', css);
const blockTexts = (app) => app.driver.executeScript("return [...document.querySelectorAll('.manuscript > *')].map((el) => el.textContent)");

/**
 * Every key from now on as the page received it, so a test can wait for a key to have been handled before it reads
 * what the key did (or did not do), two frames after it.
 */
const recordKeys = (app) =>
  app.driver.executeScript(`
    window.__keys = [];
    window.addEventListener('keydown', (e) => {
      const key = (e.ctrlKey ? 'ctrl+' : '') + (e.shiftKey ? 'shift+' : '') + (e.key === 'Unidentified' ? e.code : e.key);
      requestAnimationFrame(() => requestAnimationFrame(() => window.__keys.push(key)));
    }, true);`);
const keyHandled = (app, key) => waitFor(() => app.driver.executeScript('return window.__keys.includes(arguments[0])', key), { what: key });
const clearKeys = (app) => app.driver.executeScript('window.__keys = []');

describe('after a dialog or popover closes', () => {
  let app;
  before(async () => {
    app = await launchWith([draft({ content: WRITTEN, words: 16, timerMinutes: 40, templateId: undefined })]);
  });
  after(() => app?.stop());

  // Each opens by the student's own key or pointer press, and closes with Escape.
  const CASES = [
    { name: 'the assess dialog (Ctrl Enter)', open: () => keys(app, 'ctrl+Return'), shown: '.modal.assess' },
    { name: 'the command palette (Ctrl K)', open: () => keys(app, 'ctrl+k'), shown: '.modal.palette' },
    { name: 'the timer popover (a press on the timer)', open: () => clickOn(app, '.timer-pill'), shown: '.timer-menu' },
    { name: 'the Draft menu (a press on its button)', open: () => clickOn(app, '.editor-bar .menu-button'), shown: '.menu-list' },
    {
      name: 'the export dialog (from the Draft menu)',
      open: async () => {
        await clickOn(app, '.editor-bar .menu-button');
        await clickOn(app, '.menu-list [aria-label="Export…"]');
      },
      shown: '.modal.export-dialog',
    },
    {
      name: 'the new-session dialog (Ctrl N)',
      open: () => keys(app, 'ctrl+n'),
      shown: '[role="dialog"][aria-label="New writing session"]',
    },
  ];

  test('the next word lands where the caret was, in the middle of the essay', async () => {
    await openDraft(app.driver, 'Belonging');
    for (const [i, { name, open, shown }] of CASES.entries()) {
      const mark = ` w${i}`;
      const block = i % 2 === 0 ? 1 : 2;
      await caretInBlock(app.driver, block, true);
      await open();
      await waitFor(() => isOpen(app, shown), { what: `${name} opened` });
      await keys(app, 'Escape');
      await waitFor(async () => !(await isOpen(app, shown)), { what: `${name} closed` });
      await typeText(app, mark);
      await expectEventually(
        async () => (await blockTexts(app))[block],
        `${PARAGRAPHS[block]}${mark}`,
        { message: `after ${name}` },
      );
      // Put the paragraph back for the next case.
      await keys(app, ...Array.from(mark, () => 'BackSpace'));
      await expectEventually(() => blockTexts(app), PARAGRAPHS, { message: `after ${name}, cleaned` });
    }
  });
});

test('Escape from the instant-check card gives the caret back inside the word, where it was', async (t) => {
  const cases = CHECK_CASES.filter((c) => c.text.includes('recieve'));
  const app = await launchWith([draft({ content: checksContent(cases), words: 4, timerMinutes: 0, templateId: undefined })]);
  t.after(() => app.stop());
  const { driver } = app;
  await openDraft(driver, 'Belonging');
  // Setting the engine up takes seconds on a busy machine.
  await waitFor(async () => (await driver.executeScript(`return (${readCheckMarks.toString()})()`)).some((m) => m.words === 'recieve'), {
    timeout: 120000,
    step: 250,
    what: 'the spelling mark',
  });
  await driver.executeScript(`return (${placeCaretInside.toString()})(arguments[0])`, 'recieve');
  await first(driver, By.css('.check-card'));
  await keys(app, 'alt+Down');
  await waitFor(() => driver.executeScript("return !!document.activeElement?.closest('.check-card')"), { what: 'the card took the keyboard' });
  await keys(app, 'Escape');
  await waitFor(() => driver.executeScript("return !!document.activeElement?.closest('.manuscript')"), { what: 'back in the text' });
  await typeText(app, 'Q');
  await expectEventually(async () => (await blockTexts(app))[0], cases[0].text.replace('recieve', 'rQecieve'));
});

describe('while a modal dialog is open', () => {
  let app;
  before(async () => {
    app = await launchWith([draft({ content: WRITTEN, words: 16, timerMinutes: 0, templateId: undefined })]);
  });
  after(() => app?.stop());

  const ticked = () => app.driver.executeScript("return [...document.querySelectorAll('.checklist input')].filter((box) => box.checked).length");

  test('the keys stay in the new-session dialog and the draft beneath takes none', async () => {
    await openDraft(app.driver, 'Belonging');
    await first(app.driver, By.css('.checklist input'));
    await caretInBlock(app.driver, 1, true);
    await recordKeys(app);
    await keys(app, 'ctrl+n');
    const dialog = '[role="dialog"][aria-label="New writing session"]';
    await waitFor(() => isOpen(app, dialog), { what: 'the new-session dialog' });
    const inDialog = () => app.driver.executeScript('return !!document.activeElement?.closest(arguments[0])', dialog);
    assert.equal(await inDialog(), true, 'the dialog took the focus');

    // Shift Tab from the first control goes round inside the dialog.
    await clearKeys(app);
    await keys(app, 'shift+Tab');
    await keyHandled(app, 'shift+Tab');
    assert.equal(await inDialog(), true, 'Shift Tab from the first control stays in the dialog');
    for (let i = 0; i < 12; i++) {
      await clearKeys(app);
      await keys(app, 'shift+Tab');
      await keyHandled(app, 'shift+Tab');
      const where = await app.driver.executeScript('return (document.activeElement?.outerHTML ?? "none").slice(0, 120)');
      assert.equal(await inDialog(), true, `Shift Tab ${i + 2} stays in the dialog, not on ${where}`);
    }
    await clearKeys(app);
    await keys(app, 'ctrl+Return');
    await keyHandled(app, 'ctrl+Enter');
    assert.equal(await isOpen(app, '.modal.assess'), false, 'Ctrl Enter in the set-up does not assess the draft beneath');
    await clearKeys(app);
    await keys(app, 'ctrl+s');
    await keyHandled(app, 'ctrl+s');
    await keys(app, 'ctrl+shift+f');
    await keyHandled(app, 'ctrl+shift+F');
    assert.equal(await isOpen(app, '.editor.is-focus'), false, 'Ctrl Shift F under the dialog leaves focus mode off');
    assert.equal(await isOpen(app, dialog), true, 'the dialog is still open');

    // The web view knows `inert`, and the editor behind the dialog is made so: it cannot even be focused by script.
    assert.deepEqual(
      await app.driver.executeScript(`
        const page = document.querySelector('.manuscript');
        page.focus();
        return { known: 'inert' in HTMLElement.prototype, behind: !!page.closest('[inert]'), focused: document.activeElement === page };`),
      { known: true, behind: true, focused: false },
    );
    await app.screenshot('dialog-keys-setup-over-editor');

    // Space presses the dialog's own control (which may be its close button), never a box of the checklist.
    await clearKeys(app);
    await keys(app, 'space');
    await keyHandled(app, ' ');
    assert.equal(await ticked(), 0, 'Space ticks nothing of the checklist beneath');

    // Closed, the draft is as it was: nothing ticked, the caret back at the end of the second paragraph.
    if (await isOpen(app, dialog)) await keys(app, 'Escape');
    await waitFor(async () => !(await isOpen(app, dialog)), { what: 'the dialog closed' });
    assert.equal(await ticked(), 0, 'no box of the checklist was ticked');
    assert.equal(await app.driver.executeScript("return document.querySelectorAll('[inert]:not(.rail)').length"), 0, 'nothing stays inert');
    await typeText(app, ' x');
    await expectEventually(() => blockTexts(app), [PARAGRAPHS[0], `${PARAGRAPHS[1]} x`, PARAGRAPHS[2]]);
    await leaveEditor(app.driver);
  });
});

// Long enough to type on for several seconds on either side of the end of the time.
const RUN_ON =
  'and yet the city keeps its promise for those who stay, because work, friends and a sense of purpose grow ' +
  'slowly over the years; in the end most people who arrive with one suitcase find that they belong there as ' +
  'much as anyone born in its streets, and they would not go back; still, the first months are hard, the rent is ' +
  'high, the days are long and the evenings lonely, and only a few friends and a job that pays on time make the ' +
  'difference between a place to live and a home';

for (const theme of ['light', 'dark']) {
  test(`typing on through the end of an exam-conditions session keeps every key (${theme} theme)`, async (t) => {
    // Eight seconds before the end, so the time runs out while the words are still being typed.
    const app = await launchWith([
      draft({ examConditions: true, content: WRITTEN, words: 16, timerMinutes: 1, timeSpent: 52, templateId: undefined }),
    ]);
    t.after(() => app.stop());
    const { driver } = app;
    const shown = () => driver.executeScript('return document.documentElement.dataset.theme');
    if ((await shown()) !== theme) await (await first(driver, By.css(`button[aria-label="${theme === 'dark' ? 'Dark theme' : 'Light theme'}"]`))).click();
    await waitFor(() => driver.executeScript('return document.documentElement.dataset.theme === arguments[0]', theme), { what: `the ${theme} theme` });
    await openDraft(driver, 'Belonging');
    // The caret first: the timer's popover gives it back as it closes, and the typing starts at once.
    await caretInBlock(driver, 2, true);
    await clickOn(app, '.timer-pill');
    await resume(app);
    await keys(app, 'Escape');
    await waitFor(async () => !(await isOpen(app, '.timer-menu')), { what: 'the timer popover closed' });

    // The typing runs on its own while the test watches the screen.
    await focusWindow(app.windows()[0]);
    const typing = spawn('xdotool', ['type', '--delay', '35', ` ${RUN_ON}`], { stdio: 'ignore' });
    const typed = new Promise((done) => typing.once('exit', done));
    const action = () => isOpen(app, '.time-up-action button');
    const dialog = () => isOpen(app, '.modal.assess');
    await waitFor(async () => (await action()) || (await dialog()), { timeout: 30000, what: 'the end of the time' });
    assert.equal(typing.exitCode, null, 'the time ran out while the student was still typing');
    const dialogUnderKeys = await dialog();
    if (!dialogUnderKeys) {
      await settled(driver);
      await app.screenshot(`exam-time-up-action-${theme}`);
    }
    await typed;

    // Every key went into the draft; the dialog came once the keys had rested.
    await expectEventually(() => blockTexts(app), [PARAGRAPHS[0], PARAGRAPHS[1], `${PARAGRAPHS[2]} ${RUN_ON}`]);
    assert.equal(dialogUnderKeys, false, 'no dialog opened under the keys');
    await waitFor(() => isOpen(app, '.modal.assess'), { timeout: 20000, what: 'the assess dialog after the pause' });
    assert.equal(await action(), false, 'the action has gone with the dialog open');
    assert.equal(await driver.executeScript("return document.activeElement?.matches('.modal .button-primary') ?? false"), false);
  });
}

test('"Assess now" opens the assess dialog at once, and the draft keeps the words typed before it', async (t) => {
  const app = await launchWith([
    draft({ examConditions: true, content: WRITTEN, words: 16, timerMinutes: 1, timeSpent: 56, templateId: undefined }),
  ]);
  t.after(() => app.stop());
  const { driver } = app;
  await openDraft(driver, 'Belonging');
  await caretInBlock(driver, 0, true);
  await clickOn(app, '.timer-pill');
  await resume(app);
  await keys(app, 'Escape');
  // Typing on keeps the dialog away until the action is pressed. Bounded by time, not by a count of words: how many
  // words fit in the last seconds depends on how busy the machine is.
  const words = [];
  const until = Date.now() + 30000;
  for (let i = 0; !(await isOpen(app, '.time-up-action button')); i++) {
    const seen = await driver.executeScript("return { pill: document.querySelector('.timer-pill')?.textContent, dialog: !!document.querySelector('.modal') }");
    assert.ok(!seen.dialog, `a dialog opened under the keys: ${JSON.stringify(seen)}`);
    assert.ok(Date.now() < until, `the time never ran out: ${JSON.stringify(seen)}`);
    words.push(` k${i}`);
    await typeText(app, words[i]);
  }
  for (let i = 0; i < 6; i++) {
    words.push(` m${i}`);
    await typeText(app, words[words.length - 1]);
    assert.equal(await isOpen(app, '.modal.assess'), false, 'no dialog opens while the keys go on');
  }
  await clickOn(app, '.time-up-action button');
  await waitFor(() => isOpen(app, '.modal.assess'), { what: 'the assess dialog' });
  await expectEventually(() => blockTexts(app), [`${PARAGRAPHS[0]}${words.join('')}`, PARAGRAPHS[1], PARAGRAPHS[2]]);
});
