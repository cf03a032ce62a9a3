// Instant checks in the real program, with every outside address refused: the engine is compiled into the program
// and its marks land on the right words in WebKitGTK; a suggestion is one undoable edit; "Add to my words" outlives
// a restart.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { By, Key } from 'selenium-webdriver';
import { CHECK_CASES, checksContent, placeCaretInside, readCheckMarks } from '../fixtures/instant-checks.mjs';
import { expectEventually, makeHome } from './support/app.mjs';
import { draft, first, launchWith, openDraft, press } from './support/drafts.mjs';

// Any outside address goes to a closed port: nothing can be fetched from a network. The driver's own connection to
// the program is local and stays direct.
const CLOSED = 'http://127.0.0.1:9';
const NO_NETWORK = {
  http_proxy: CLOSED, https_proxy: CLOSED, all_proxy: CLOSED, HTTP_PROXY: CLOSED, HTTPS_PROXY: CLOSED, ALL_PROXY: CLOSED,
  no_proxy: 'localhost,127.0.0.1', NO_PROXY: 'localhost,127.0.0.1', GSETTINGS_BACKEND: 'memory',
};
// Setting the engine up takes seconds on a busy machine.
const ENGINE = { timeout: 120000, step: 250 };
const marks = (driver) => driver.executeScript(`return (${readCheckMarks.toString()})()`);
const expected = (cases) => cases.flatMap((c) => c.marks);
const paragraphs = (driver) => driver.executeScript("return [...document.querySelectorAll('.manuscript p')].map((p) => p.textContent)");

const caretInside = (driver, words) => driver.executeScript(`return (${placeCaretInside.toString()})(arguments[0])`, words);

test('with no network the marks land on the right words and a suggestion is one undoable edit', async (t) => {
  const doc = draft({ id: 'checks', title: 'Checks', content: checksContent(), words: 40, timerMinutes: 0, templateId: undefined });
  const app = await launchWith([doc], { env: NO_NETWORK });
  t.after(() => app.stop());
  const { driver } = app;
  await openDraft(driver, 'Checks');
  await expectEventually(() => marks(driver), expected(CHECK_CASES), ENGINE);
  await caretInside(driver, 'recieve');
  const suggestion = await first(driver, By.xpath("//div[contains(@class, 'check-card')]//button[normalize-space()='receive']"));
  await app.screenshot('instant-checks-desktop-card');
  await suggestion.click();
  const before = CHECK_CASES.map((c) => c.text);
  const fixed = before.map((text) => text.replace('recieve', 'receive'));
  await expectEventually(() => paragraphs(driver), fixed);
  await press(driver, [Key.CONTROL], 'z');
  await expectEventually(() => paragraphs(driver), before);
});

test('"Add to my words" is kept after a restart', async (t) => {
  const home = makeHome();
  const doc = draft({ id: 'words', title: 'Words', content: '<p>My friend Dilnoza recieve letters.</p>', words: 5, timerMinutes: 0, templateId: undefined });
  let app = await launchWith([doc], { env: NO_NETWORK, home });
  try {
    await openDraft(app.driver, 'Words');
    await expectEventually(async () => (await marks(app.driver)).map((m) => m.words), ['Dilnoza', 'recieve'], ENGINE);
    await caretInside(app.driver, 'Dilnoza');
    await (await first(app.driver, By.xpath("//button[normalize-space()='Add to my words']"))).click();
    await expectEventually(async () => (await marks(app.driver)).map((m) => m.words), ['recieve'], ENGINE);
  } finally {
    await app.stop();
  }
  app = await launchWith(null, { env: NO_NETWORK, home });
  t.after(() => app.stop());
  await openDraft(app.driver, 'Words');
  await expectEventually(async () => (await marks(app.driver)).map((m) => m.words), ['recieve'], ENGINE);
  assert.ok(!app.exited());
});
