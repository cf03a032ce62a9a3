// Find and replace in the real program, on the real X keyboard (xdotool): Ctrl F finds with a count and steps with
// Enter and Shift Enter, case and the Uzbek apostrophes set aside; Escape gives the caret back; Ctrl H replaces one
// or all, and one Ctrl Z brings all of them back.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { By } from 'selenium-webdriver';
import { first } from '../../support/desktop.mjs';
import { expectEventually, waitFor } from '../../support/wait.mjs';
import { caretInBlock, draft, launchWith, openDraft } from './support/drafts.mjs';
import { focusWindow, xdo } from './support/window-manager.mjs';

const PARAGRAPHS = [
  'A city grows when people come to it for work.',
  'In Oʻzbekiston every City has its market, and the city square is full.',
  'Cities change; a <strong>city</strong> keeps its name.',
  'O‘zbek families move to the city too.',
];
const text = (html) => html.replace(/<[^>]+>/g, '');

const paragraphs = (driver) => driver.executeScript("return [...document.querySelectorAll('.manuscript > p')].map((p) => p.textContent)");
const count = (driver) => driver.executeScript("return document.querySelector('.find-bar .find-count')?.textContent ?? null");
/** The words of the current match, and how many other matches are painted. */
const painted = (driver) =>
  driver.executeScript(`
    const words = (h) => [...(h ?? [])].map((r) => r.toString());
    return { current: words(CSS.highlights.get('lm-find-current')), others: words(CSS.highlights.get('lm-find')).length };`);
const focused = (driver) => driver.executeScript('return document.activeElement?.className ?? null');

/** The page in the other theme, once it has been drawn so. */
const inTheme = (driver, theme) =>
  driver.executeAsyncScript(
    `const [theme, done] = arguments;
     document.documentElement.dataset.theme = theme;
     requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(done, 100)));`,
    theme,
  );

async function keys(app, ...names) {
  await focusWindow(app.windows()[0]);
  for (const name of names) xdo('key', '--clearmodifiers', name);
}
async function typeText(app, words) {
  await focusWindow(app.windows()[0]);
  xdo('type', '--delay', '30', words);
}

test('Ctrl F counts and steps through the matches, and Escape gives the caret back', async (t) => {
  const app = await launchWith([draft({ id: 'find', title: 'Find', content: PARAGRAPHS.map((p) => `<p>${p}</p>`).join(''), words: 40, timerMinutes: 0, templateId: undefined })]);
  t.after(() => app.stop());
  const { driver } = app;
  await openDraft(driver, 'Find');
  await caretInBlock(driver, 1, false);

  await keys(app, 'ctrl+f');
  await first(driver, By.css('.find-bar .find-query'));
  await expectEventually(() => focused(driver), 'find-query');
  await typeText(app, 'city');
  // From the caret at the start of the second paragraph: its "City" is the first match after it.
  await expectEventually(() => count(driver), '2 of 5');
  assert.deepEqual(await painted(driver), { current: ['City'], others: 4 });
  const steps = [
    ['Return', '3 of 5', 'city'],
    ['Return', '4 of 5', 'city'],
    ['shift+Return', '3 of 5', 'city'],
    ['Return', '4 of 5', 'city'],
    ['Return', '5 of 5', 'city'],
    ['Return', '1 of 5', 'city'],
  ];
  for (const [key, expected, words] of steps) {
    await keys(app, key);
    await expectEventually(() => count(driver), expected);
    assert.deepEqual((await painted(driver)).current, [words], `${key} to ${expected}`);
  }
  await app.screenshot('find-light');

  // The apostrophe students type finds both of Uzbek's.
  await keys(app, 'ctrl+a');
  await typeText(app, "o'zbek");
  await expectEventually(() => count(driver), '1 of 2');
  assert.deepEqual((await painted(driver)).current, ['Oʻzbek']);

  await keys(app, 'Escape');
  await waitFor(async () => (await driver.findElements(By.css('.find-bar'))).length === 0, { what: 'the find bar to close' });
  await expectEventually(() => focused(driver), 'manuscript');
  assert.deepEqual(await painted(driver), { current: [], others: 0 });
  await typeText(app, 'So ');
  await expectEventually(async () => (await paragraphs(driver))[1], `So ${PARAGRAPHS[1]}`);
});

test('Ctrl H replaces one match, or all of them in one step that one Ctrl Z takes back', async (t) => {
  const app = await launchWith([draft({ id: 'replace', title: 'Replace', content: PARAGRAPHS.map((p) => `<p>${p}</p>`).join(''), words: 40, timerMinutes: 0, templateId: undefined })]);
  t.after(() => app.stop());
  const { driver } = app;
  await openDraft(driver, 'Replace');
  await caretInBlock(driver, 0, false);
  const before = PARAGRAPHS.map(text);

  await keys(app, 'ctrl+h');
  await first(driver, By.css('.find-bar .find-replacement'));
  await typeText(app, 'city');
  await expectEventually(() => count(driver), '1 of 5');
  await (await first(driver, By.css('.find-bar .find-replacement'))).click();
  await typeText(app, 'town');
  await app.screenshot('replace-light');
  await inTheme(driver, 'dark');
  await app.screenshot('replace-dark');
  await inTheme(driver, 'light');

  // Enter in the replacement replaces the current match and goes on to the next.
  await keys(app, 'Return');
  await expectEventually(async () => (await paragraphs(driver))[0], 'A town grows when people come to it for work.');
  await expectEventually(() => count(driver), '1 of 4');
  assert.deepEqual((await painted(driver)).current, ['City']);

  await (await first(driver, By.css('.find-bar .find-all'))).click();
  const all = ['A town grows when people come to it for work.', 'In Oʻzbekiston every town has its market, and the town square is full.', 'Cities change; a town keeps its name.', 'O‘zbek families move to the town too.'];
  await expectEventually(() => paragraphs(driver), all);
  await expectEventually(() => count(driver), 'No matches');
  // The bold word stays bold, and no paragraph is merged or split.
  assert.equal(await driver.executeScript("return document.querySelector('.manuscript > p:nth-child(3) strong')?.textContent"), 'town');

  await keys(app, 'Escape');
  await expectEventually(() => focused(driver), 'manuscript');
  await keys(app, 'ctrl+z');
  await expectEventually(() => paragraphs(driver), ['A town grows when people come to it for work.', ...before.slice(1)]);
  await keys(app, 'ctrl+z');
  await expectEventually(() => paragraphs(driver), before);
});

test('the palette opens Find and switches focus mode', async (t) => {
  const app = await launchWith([draft({ id: 'palette', title: 'Palette', content: PARAGRAPHS.map((p) => `<p>${p}</p>`).join(''), words: 40, timerMinutes: 0, templateId: undefined })]);
  t.after(() => app.stop());
  const { driver } = app;
  await openDraft(driver, 'Palette');
  await caretInBlock(driver, 0, false);
  const fromPalette = async (command) => {
    await keys(app, 'ctrl+k');
    await first(driver, By.css('.palette input'));
    await typeText(app, command);
    await expectEventually(() => driver.executeScript("return document.querySelector('.palette [aria-selected=true]')?.textContent ?? null"), `${command}${command === 'Find' ? 'Ctrl F' : 'Ctrl Shift F'}`);
    await keys(app, 'Return');
  };
  await fromPalette('Find');
  await expectEventually(() => focused(driver), 'find-query');
  await keys(app, 'Escape');
  await expectEventually(() => focused(driver), 'manuscript');
  await fromPalette('Focus mode');
  await expectEventually(() => driver.executeScript("return document.querySelector('.editor').classList.contains('is-focus')"), true);
});
