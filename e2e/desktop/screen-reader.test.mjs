// What a screen reader is told, read on the accessibility bus (AT-SPI) of the real program: notices and warnings
// are announced, a language change is heard in the new language, the keyboard can leave the manuscript for the
// side panel, and every screen starts on something with a role and a name.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { By } from 'selenium-webdriver';
import { manualClock, startSim } from '../../tools/centre-sim/harness.mjs';
import { startAccessibilityBus } from './support/atspi.mjs';
import { draft, launchWith, openDraft } from './support/drafts.mjs';
import { focusWindow, xdo } from './support/window-manager.mjs';
import { freeUniversityDraft } from '../fixtures/drafts.mjs';
import { waitFor } from '../../support/wait.mjs';
import { centreEnv, first } from '../../support/desktop.mjs';

let bus;
before(async () => {
  bus = await startAccessibilityBus();
});
after(() => bus?.stop());

async function launch(t, documents, options) {
  const app = await launchWith(documents, options);
  t.after(() => app.stop());
  return app;
}

/** A real key on the X keyboard, into the program's window. */
async function press(app, keys) {
  await focusWindow(app.windows()[0]);
  xdo('key', keys);
}

/**
 * Puts the focus on the button `script` finds, as Tab would, and presses Return on the X keyboard. Not a WebDriver
 * click: with a screen reader listening, WebKitWebDriver's click can wait on the page's accessibility tree forever.
 */
async function choose(app, script, name) {
  const mark = bus.mark();
  let already = false;
  await waitFor(async () => {
    const state = await app.driver.executeScript(
      `const el = ${script}; const was = !!el && document.activeElement === el; el?.focus(); return { was, now: !!el && document.activeElement === el }`);
    already = state.was;
    return state.now;
  }, { what: name });
  // A button that has the focus already is not announced again.
  if (!already) await bus.focused(mark, (e) => /button$/.test(e.role), `the focus on ${name}`);
  await press(app, 'Return');
}

/** Tab from the first control of the frame, `stops` times, and the names the focus reaches. */
async function tabWalk(app, stops) {
  await focusWindow(app.windows()[0]);
  const start = bus.mark();
  await app.driver.executeScript("document.querySelector('.new-session').focus()");
  await bus.focused(start, (e) => e.role === 'push button', 'the first control');
  const names = [];
  for (let i = 0; i < stops; i++) {
    const at = bus.mark();
    await press(app, 'Tab');
    const event = await bus.focused(at, () => true, `stop ${i + 1} of the Tab walk`);
    names.push(event.name);
  }
  return names;
}

test('after switching the language, a Tab walk of the home screen hears every name in the new language', async (t) => {
  const app = await launch(t, [draft({ title: 'Belonging', content: '<p>Start.</p>', words: 1 })], { english: false });
  const stops = await app.driver.executeScript(
    "return [...document.querySelectorAll('.frame button, .frame a[href], .frame input, .frame [tabindex]')].filter((el) => el.tabIndex >= 0 && el.getClientRects().length).length");
  const uzbek = await tabWalk(app, stops);
  assert.ok(uzbek.includes('Bosh sahifa'), `the Uzbek walk: ${uzbek.join(' | ')}`);

  const mark = bus.mark();
  await app.driver.executeScript("document.querySelector('.lang-buttons button:last-child').focus()");
  await press(app, 'space');
  await waitForFrame(mark, 'Home — Lumora Writer');
  // The focus stays on the language buttons, on the control in the old one's place.
  await bus.focused(mark, (e) => e.name === 'EN', 'the focus back on the language button');
  const english = await tabWalk(app, stops);

  for (const name of ['Home', 'Drafts 1', 'New session', 'Settings', 'Close window']) assert.ok(english.includes(name), `"${name}" in ${english.join(' | ')}`);
  // Names that are the same in both: the languages' own names, the product, the draft's title, the numbers.
  const neutral = new Set(['UZ', 'RU', 'EN', 'Lumora Writer', 'Belonging', '']);
  const stale = english.filter((name) => uzbek.includes(name) && !neutral.has(name) && !/^[\d\s]+$/.test(name));
  assert.deepEqual(stale, [], `names still in Uzbek after the switch: ${stale.join(' | ')}`);
  assert.ok(english.every((name) => name.trim() !== ''), `an unnamed stop: ${english.join(' | ')}`);
});

const waitForFrame = (mark, name) =>
  waitFor(() => bus.since(mark, 'frame').some((e) => e.name === name), { what: `the window titled "${name}"` });

test('the editor starts in the named manuscript; F6 reaches the side panel, Ctrl M lets Tab leave the text', async (t) => {
  const app = await launch(t, [draft({ title: 'Belonging', content: '<p>Start.</p>', words: 1 })]);
  const mark = bus.mark();
  await openDraft(app.driver, 'Belonging');
  const start = await bus.focused(mark, (e) => e.name === 'Belonging', 'the manuscript, named by the title');
  assert.match(start.role, /^(entry|text|paragraph|document text)$/, `its role: ${start.role}`);
  await waitForFrame(mark, 'Belonging — Lumora Writer');

  // F6 goes round the areas until the side panel's tabs.
  const round = bus.mark();
  let panel = null;
  for (let i = 0; i < 6 && !panel; i++) {
    const at = bus.mark();
    await press(app, 'F6');
    const event = await bus.focused(at, () => true, `area ${i + 1}`);
    if (event.role === 'page tab') panel = event;
  }
  assert.ok(panel, `F6 never reached the side panel: ${bus.since(round, 'focus').map((e) => `${e.role} ${e.name}`).join(' | ')}`);
  const back = bus.mark();
  await press(app, 'shift+F6');
  await press(app, 'shift+F6');
  await bus.focused(back, (e) => e.name === 'Belonging', 'Shift F6 back to the manuscript');

  // Tab types in the manuscript until Ctrl M, which says so; then Tab moves on.
  const toggled = bus.mark();
  await press(app, 'ctrl+m');
  await bus.announced(toggled, /^Tab moves the focus/, 'the Tab mode', 'window');
  const left = bus.mark();
  await press(app, 'Tab');
  await bus.focused(left, (e) => e.name !== 'Belonging', 'Tab leaving the manuscript');
  assert.equal(await app.driver.executeScript("return document.querySelector('.manuscript').textContent"), 'Start.');
  const again = bus.mark();
  await press(app, 'ctrl+m');
  await bus.announced(again, /^Tab types a space/);
});

test('the five-minute warning and a failed save are announced as they happen', async (t) => {
  // Five minutes and two seconds left of ten.
  const doc = draft({ title: 'Timed', content: '<p>Start.</p>', words: 1, timerMinutes: 10, timeSpent: 298 });
  const app = await launch(t, [doc]);
  await openDraft(app.driver, 'Timed');
  const mark = bus.mark();
  // A plain button that opens the timer: Orca 43 hangs WebKitGTK 2.50's page when focus lands on it as a popup button
  // (a "combo box" on the bus).
  const pill = bus.mark();
  await app.driver.executeScript("document.querySelector('.timer-pill').focus()");
  const heard = await bus.focused(pill, (e) => /^\+?\d+:\d\d$/.test(e.name), 'the focus on the timer, named by its time');
  assert.match(heard.kind_of, /^(push|toggle) button$/, `the timer heard as a ${heard.kind_of}`);
  await choose(app, "document.querySelector('.timer-pill')", 'the timer');
  await choose(app, "document.querySelector('.timer-menu .button-primary')", 'Start');
  const warning = await bus.announced(mark, /^Five minutes left/, 'the warning', 'assertive');
  assert.equal(warning.role, 'notification');
  await bus.announced(mark, /^Five minutes left/, 'the warning through the window', 'window');
  const said = (politeness) => bus.since(mark, 'announce').filter((e) => /^Five minutes left/.test(e.text) && e.politeness === politeness).length;
  assert.deepEqual([said('assertive'), said('window')], [1, 1], 'said once each way');

  // The library file replaced by a folder: the next save fails.
  const failed = bus.mark();
  await app.driver.executeScript(`
    const el = document.querySelector('.manuscript');
    el.focus();
    document.execCommand('insertText', false, ' More.');`);
  await blockSaves(app);
  await app.driver.executeScript("document.querySelector('.manuscript').dispatchEvent(new KeyboardEvent('keydown', { key: 's', code: 'KeyS', ctrlKey: true, bubbles: true }))");
  await bus.announced(failed, /^Not saved$/, 'the lost save', 'polite');
  await bus.announced(failed, /^Not saved$/, 'the lost save through the window', 'window');
  await bus.announced(failed, /^Couldn’t save/, 'the failure', 'assertive');
});

test('a short session set up and typed into with keys is told when one minute is left', async (t) => {
  const app = await launch(t, []);
  const { driver } = app;
  await press(app, 'ctrl+n');
  await first(driver, By.css('[role=dialog][aria-label="New writing session"]'));
  // Free writing goes straight to the session: two minutes of it, typed into the minutes field.
  await choose(app, "document.querySelector('.exam-card:has(.exam-free)')", 'Free writing');
  await choose(app, "[...document.querySelectorAll('.setup-body .chip')].find((b) => b.textContent === 'Custom')", 'Custom');
  await waitFor(() => driver.executeScript("return document.activeElement?.matches('.setup-body input')"), { what: 'the minutes field' });
  await press(app, '2');
  await choose(app, "document.querySelector('[role=dialog] .setup-foot .button-primary')", 'Start writing');
  const opened = bus.mark();
  await bus.focused(opened, (e) => /^(entry|text|paragraph|document text)$/.test(e.role), 'the manuscript');
  await press(app, 'H');
  await waitFor(() => driver.executeScript("const text = document.querySelector('.timer-pill')?.textContent ?? ''; return text.includes(':') && !text.includes('02:00')"), { what: 'the timer started by the first key' });
  // Five minutes before the end would be before the start; one minute before it is said, in the window too.
  const mark = bus.mark();
  const heard = (politeness) => bus.since(mark, 'announce').filter((e) => /^One minute left/.test(e.text) && e.politeness === politeness);
  await waitFor(() => heard('window').length > 0, { timeout: 120000, what: 'the one-minute warning through the window' });
  await waitFor(() => heard('assertive').length > 0, { what: 'the one-minute warning in the page' });
  assert.equal(bus.since(mark, 'announce').filter((e) => /^Five minutes left/.test(e.text)).length, 0, 'no five-minute warning');
});

async function blockSaves(app) {
  const { rmSync, mkdirSync, writeFileSync } = await import('node:fs');
  const { join } = await import('node:path');
  const file = join(app.home.data, 'writer-library.json');
  rmSync(file, { force: true });
  mkdirSync(join(file, 'in-the-way'), { recursive: true });
  writeFileSync(join(file, 'in-the-way', 'x'), 'x');
}

test('the queue position and a finished assessment are announced while the student writes on', async (t) => {
  // The centre's queue stands still until the student has gone back to writing.
  const clock = manualClock(Date.now());
  const sim = await startSim({ now: clock, settings: { queueAhead: 2, queueStepMs: 1500, runMs: 8000 } });
  t.after(() => sim.close());
  const app = await launch(t, [freeUniversityDraft()], { env: centreEnv(sim) });
  await openDraft(app.driver, 'Free university');
  const mark = bus.mark();
  await press(app, 'ctrl+Return');
  await choose(app, "document.querySelector('[role=dialog] .button-primary')", 'Assess');
  await first(app.driver, By.xpath("//*[@role='dialog']//*[normalize-space()='Position 2 in the queue']"));
  // The place moving on is heard inside the dialog, where the engine still looks while it is open.
  clock.release();
  await bus.announced(mark, /^Position 1 in the queue$/, 'the new place', 'polite');
  await bus.announced(mark, /^Position 1 in the queue$/, 'the new place through the window', 'window');
  await choose(app, "[...document.querySelectorAll('[role=dialog] button')].find((b) => b.textContent.trim() === 'Keep writing')", 'Keep writing');
  const ready = await bus.announced(mark, /^Your assessment is ready/, 'the result', 'window');
  await bus.announced(mark, /^Your assessment is ready/, 'the result in the page', 'polite');
  const said = (politeness) => bus.since(mark, 'announce').filter((e) => /^Your assessment is ready/.test(e.text) && e.politeness === politeness).length;
  assert.deepEqual([said('polite'), said('window')], [1, 1], 'said once each way');
  assert.match(ready.text, /·/, 'with the way to open it');
});

test('watched to its end, the assessment says the report has come, and the report reads its captions in normal case', async (t) => {
  const sim = await startSim({ settings: { queueAhead: 0, runMs: 1500 } });
  t.after(() => sim.close());
  const app = await launch(t, [freeUniversityDraft()], { env: centreEnv(sim) });
  await openDraft(app.driver, 'Free university');
  const mark = bus.mark();
  await press(app, 'ctrl+Return');
  await choose(app, "document.querySelector('[role=dialog] .button-primary')", 'Assess');
  // The dialog goes and the report takes its place: the student is told, once, where the result went.
  await first(app.driver, By.css('.report h1'));
  // With what the report's main heading says, which the screen reader does not read as the report takes the focus.
  const headline = await app.driver.executeScript("return document.querySelector('.report h1').textContent");
  const ready = new RegExp(`^Your assessment is ready: ${headline}$`);
  await bus.announced(mark, ready, 'the report in the dialog’s place', 'window');
  await bus.announced(mark, ready, 'the report in the page', 'polite');
  const said = bus.since(mark, 'announce').filter((e) => /^Your assessment is ready/.test(e.text) && e.politeness === 'window').length;
  assert.equal(said, 1, 'said once');
  // Captions shown in capitals are read as words, not spelt out letter by letter.
  await app.screenshot('report-captions');
  const headings = (await bus.tree()).filter((item) => item.role === 'heading').map((item) => item.text);
  for (const caption of ['What works', 'To improve']) {
    assert.ok(headings.some((text) => text.includes(caption)), `"${caption}" among ${headings.join(' | ')}`);
    assert.ok(!headings.some((text) => text.includes(caption.toUpperCase())), `"${caption.toUpperCase()}" among ${headings.join(' | ')}`);
  }
});

// Words only the page behind a dialog shows: the draft, its notes and its side panel.
const BEHIND = ['Orchards bloom', 'quiet river', 'Remember the orchards'];

for (const { name, open, label } of [
  { name: 'the new-session dialog (Ctrl N)', open: 'ctrl+n', label: 'New writing session' },
  { name: 'the assess dialog (Ctrl Enter)', open: 'ctrl+Return', label: 'Assess your writing' },
]) {
  test(`with ${name} open over the editor, the bus shows only the dialog and the notices`, async (t) => {
    const app = await launch(t, [draft({
      title: 'Orchards', content: '<p>Orchards bloom beside the quiet river.</p>', words: 6, notes: 'Remember the orchards',
    })]);
    const mark = bus.mark();
    await openDraft(app.driver, 'Orchards');
    await bus.focused(mark, (e) => e.name === 'Orchards', 'the manuscript');
    // The reading itself can see the page: before the dialog, the draft is there.
    await waitFor(async () => (await bus.tree()).some((item) => item.text.includes('Orchards bloom')));

    const opened = bus.mark();
    await press(app, open);
    await bus.focused(opened, () => true, 'the focus moving into the dialog');
    let outside = [];
    await waitFor(async () => {
      const items = await bus.tree();
      outside = items.filter((item) => !item.dialog && !item.live);
      return items.some((item) => item.role === 'dialog' && item.text === label) && outside.length === 0;
    }).catch(() => assert.fail(`behind the dialog, still on the bus: ${outside.map((i) => `${i.role} "${i.text}"`).join(' | ')}`));
    const heard = (await bus.tree()).map((item) => item.text).join(' | ');
    for (const words of BEHIND) assert.ok(!heard.includes(words), `"${words}" behind the dialog is on the bus`);
  });
}

test('the set-up’s last step starts with a button a screen reader calls "Start writing", not the "Next" before it', async (t) => {
  const app = await launch(t, [draft({ title: 'Belonging', content: '<p>Start.</p>', words: 1 })]);
  await press(app, 'ctrl+n');
  await first(app.driver, By.css('[role=dialog][aria-label="New writing session"]'));
  const primary = "document.querySelector('[role=dialog] .setup-foot .button-primary')";
  // Each step through its own primary button, pressed on the X keyboard as a screen reader user does.
  for (const name of ['Next', 'Next', 'Start writing']) {
    const mark = bus.mark();
    await app.driver.executeScript(`${primary}.focus()`);
    const heard = await bus.focused(mark, (e) => e.role === 'push button', `the focus on "${name}"`);
    assert.equal(heard.name, name);
    if (name !== 'Start writing') {
      const step = await app.driver.executeScript('return document.querySelector(".setup-body").innerHTML');
      await press(app, 'Return');
      await waitFor(async () => (await app.driver.executeScript('return document.querySelector(".setup-body")?.innerHTML')) !== step);
    }
  }
});
