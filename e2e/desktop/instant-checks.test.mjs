// Instant checks in the real program, with every outside address refused: the engine is compiled into the program
// and its marks land on the right words in WebKitGTK; a suggestion is one undoable edit; "Add to my words" outlives
// a restart.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { join } from 'node:path';
import { By, Key } from 'selenium-webdriver';
import { CHECK_CASES, SUGGESTION_CASES, checksContent, placeCaretInside, readCheckMarks } from '../fixtures/instant-checks.mjs';
import { caretInBlock, draft, launchWith, openDraft, press } from './support/drafts.mjs';
import { expectEventually } from '../../support/wait.mjs';
import { artifactsDir, first, makeHome } from '../../support/desktop.mjs';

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

test('each kind of suggestion is applied as it means: a replacement, a removal, an insertion after the words', async (t) => {
  const doc = draft({ id: 'kinds', title: 'Kinds', content: checksContent(SUGGESTION_CASES), words: 11, timerMinutes: 0, templateId: undefined });
  const app = await launchWith([doc], { env: NO_NETWORK });
  t.after(() => app.stop());
  const { driver } = app;
  await openDraft(driver, 'Kinds');
  const texts = SUGGESTION_CASES.map((c) => c.text);
  const button = (c) => By.xpath(`//div[contains(@class, 'check-card')]//button[normalize-space()=${JSON.stringify(c.button)}]`);
  for (const [i, c] of SUGGESTION_CASES.entries()) {
    // The card shows only once its paragraph is checked again after the edit before.
    await expectEventually(async () => {
      await caretInside(driver, c.caretAt);
      return (await driver.findElements(button(c))).length;
    }, 1, ENGINE);
    if (c.kind === 'insert_after') await app.screenshot('instant-checks-desktop-insert-after');
    await (await first(driver, button(c))).click();
    texts[i] = c.fixed;
    await expectEventually(() => paragraphs(driver), texts);
  }
});

// What the card and the Feedback tab say about an uncountable noun in the plural, and what the tab says the checks
// cover, in each language.
const EXPLAINED = {
  uz: { text: 'Bu ot sanalmaydi', example: 'information — informations emas', coverage: 'Tezkor tekshiruv imlo va ayrim grammatik xatolarni topadi' },
  ru: { text: 'Это неисчисляемое существительное', example: 'information, а не informations', coverage: 'Мгновенные проверки находят ошибки в написании' },
  en: { text: 'This noun is uncountable', example: 'information — not informations', coverage: 'Instant checks find spelling and some grammar slips' },
};

test('the card and the Feedback tab explain a learner\'s slip in each language, in both themes', async (t) => {
  const doc = draft({ id: 'explained', title: 'Explained', content: '<p>I need more informations about the course.</p>', words: 7, timerMinutes: 0, templateId: undefined });
  const app = await launchWith([doc], { env: NO_NETWORK, english: false });
  t.after(() => app.stop());
  const { driver } = app;
  const card = By.css('.check-card');
  for (const [lang, said] of Object.entries(EXPLAINED)) {
    for (const theme of ['light', 'dark']) {
      // The mark tells the old page from the new one; the reload waits for the script's answer to leave.
      await driver.executeScript(
        'localStorage.setItem("writer.prefs.v2", arguments[0]); window.__old = true; setTimeout(() => location.reload(), 0);',
        JSON.stringify({ lang, theme, rightRail: true }));
      await expectEventually(() => driver.executeScript(
        "return !window.__old && !document.getElementById('splash') && !!document.querySelector('.home-page');").catch(() => false), true, { timeout: 40000 });
      await openDraft(driver, 'Explained');
      await expectEventually(async () => (await marks(driver)).map((m) => m.words), ['informations'], ENGINE);
      await (await first(driver, By.id('panel-tab-feedback'))).click();
      await expectEventually(() => driver.executeScript("return document.querySelector('.fb-checks-coverage')?.textContent ?? ''"), new RegExp(said.coverage));
      await expectEventually(() => driver.executeScript("return document.querySelector('.fb-check')?.textContent ?? ''"), new RegExp(`${said.text}.*${said.example}`));
      await expectEventually(async () => {
        await caretInside(driver, 'informations');
        const shown = await driver.findElements(card);
        return shown.length > 0 ? shown[0].getText() : '';
      }, (text) => {
        assert.match(text, new RegExp(said.text));
        assert.match(text, new RegExp(said.example));
      }, ENGINE);
      await app.screenshot(`instant-checks-explained-${lang}-${theme}`);
      await (await first(driver, By.css('.editor-back'))).click();
      await first(driver, By.css('.home-page'));
    }
  }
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

/** The window's pixels in `box` (the web view fills the window), as [r, g, b] triples. */
function pixels(file, { left, top, width, height }) {
  const text = execFileSync('convert', [file, '-crop', `${width}x${height}+${left}+${top}`, '+repage', 'txt:-'], { encoding: 'utf8' });
  return [...text.matchAll(/^\d+,\d+: \((\d+),(\d+),(\d+)/gm)].map((m) => [Number(m[1]), Number(m[2]), Number(m[3])]);
}

/**
 * Which of the last paragraph's words the web view's own spell checker underlines: its marks are the only red on
 * the page while the instant checks are off. Read from a screenshot, as nothing in the page shows them.
 */
async function underlined(app, words) {
  const boxes = await app.driver.executeScript(`
    const p = [...document.querySelectorAll('.manuscript p')].pop();
    const text = p.firstChild;
    return arguments[0].map((word) => {
      const at = text.nodeValue.lastIndexOf(word);
      const range = document.createRange();
      range.setStart(text, at);
      range.setEnd(text, at + word.length);
      const r = range.getBoundingClientRect();
      return { left: Math.round(r.left), top: Math.round(r.top + r.height / 2), width: Math.round(r.width), height: Math.round(r.height / 2 + 4) };
    });`, words);
  await app.screenshot('spelling-dialect');
  const file = join(artifactsDir, 'spelling-dialect.png');
  return words.filter((_, i) => pixels(file, boxes[i]).filter(([r, g, b]) => r > 170 && g < 110 && b < 110).length >= 4);
}

test('the web view\'s spell checker follows the chosen English, British first and then American', async (t) => {
  const doc = draft({ id: 'spelling', title: 'Spelling', content: '<p>Start here.</p>', words: 2, timerMinutes: 0, templateId: undefined });
  const app = await launchWith([doc], { env: NO_NETWORK });
  t.after(() => app.stop());
  const { driver } = app;
  const click = async (xpath) => (await first(driver, By.xpath(xpath))).click();
  const settings = async (english) => {
    await click("//*[contains(@class, 'nav-item')][normalize-space()='Settings']");
    const toggle = async (name, on) => {
      const sw = await first(driver, By.xpath(`//*[@role='switch'][@aria-label=${JSON.stringify(name)}]`));
      if ((await sw.getAttribute('aria-checked')) !== String(on)) await sw.click();
      await expectEventually(() => sw.getAttribute('aria-checked'), String(on));
    };
    // Only the web view's marks on the page: its spell checker on, the instant checks off.
    await toggle('Spell check', true);
    await toggle('Instant checks', false);
    await click(`//button[normalize-space()=${JSON.stringify(english)}]`);
    await click("//*[contains(@class, 'nav-item')][normalize-space()='Home']");
    await openDraft(driver, 'Spelling');
  };
  // Words are checked as they are typed: each English gets a paragraph of its own.
  const write = async () => {
    await caretInBlock(driver, (await paragraphs(driver)).length - 1);
    await press(driver, [], Key.ENTER);
    await driver.switchTo().activeElement().sendKeys('The color of the centre, the colour of the center. ');
  };
  const words = ['color', 'centre', 'colour', 'center'];

  await settings('British');
  await write();
  await expectEventually(() => underlined(app, words), ['color', 'center'], { timeout: 30000, step: 500 });
  await click("//button[contains(@class, 'editor-back')]");
  await settings('American');
  await write();
  await expectEventually(() => underlined(app, words), ['centre', 'colour'], { timeout: 30000, step: 500 });
});

test('a word added to my words is no longer underlined by the web view\'s own spell checker', async (t) => {
  const doc = draft({ id: 'mine', title: 'Mine', content: '<p>We met in the mahalla.</p>', words: 5, timerMinutes: 0, templateId: undefined });
  const app = await launchWith([doc], { env: NO_NETWORK });
  t.after(() => app.stop());
  const { driver } = app;
  const click = async (xpath) => (await first(driver, By.xpath(xpath))).click();
  await openDraft(driver, 'Mine');
  await expectEventually(async () => (await marks(driver)).map((m) => m.words), ['mahalla'], ENGINE);
  await caretInside(driver, 'mahalla');
  await click("//button[normalize-space()='Add to my words']");
  await expectEventually(async () => (await marks(driver)).map((m) => m.words), [], ENGINE);
  // Only the web view's marks on the page from here: its spell checker on, the instant checks off.
  await click("//button[contains(@class, 'editor-back')]");
  await click("//*[contains(@class, 'nav-item')][normalize-space()='Settings']");
  const sw = await first(driver, By.xpath("//*[@role='switch'][@aria-label='Instant checks']"));
  await sw.click();
  await expectEventually(() => sw.getAttribute('aria-checked'), 'false');
  await click("//*[contains(@class, 'nav-item')][normalize-space()='Home']");
  await openDraft(driver, 'Mine');
  await caretInBlock(driver, 0);
  await press(driver, [], Key.ENTER);
  await driver.switchTo().activeElement().sendKeys('The mahalla is near and I recieve letters there. ');
  await expectEventually(() => underlined(app, ['mahalla', 'recieve']), ['recieve'], { timeout: 30000, step: 500 });
});
