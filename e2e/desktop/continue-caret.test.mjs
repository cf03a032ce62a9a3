// "Continue" on a draft with text gives the keyboard straight to the text: the first time at its end, afterwards
// where the student left it. Typed on a real X keyboard (xdotool).
import { test } from 'node:test';
import { By } from 'selenium-webdriver';
import { caretInBlock, draft, launchWith, leaveEditor } from './support/drafts.mjs';
import { focusWindow, xdo } from './support/window-manager.mjs';
import { expectEventually } from '../../support/wait.mjs';
import { first } from '../../support/desktop.mjs';

const PARAGRAPHS = ['Cities grow every year.', 'Many people move there for work.', 'Some of them return home later.'];

const blockTexts = (driver) => driver.executeScript("return [...document.querySelectorAll('.manuscript > *')].map((el) => el.textContent)");

async function typeText(app, text) {
  await focusWindow(app.windows()[0]);
  xdo('type', '--delay', '20', text);
}

async function continueDraft(driver) {
  await (await first(driver, By.css('.continue-card .button-primary'))).click();
  await first(driver, By.css('.manuscript p'));
}

test('Continue puts the caret at the end of the text, then back where the student left it', async (t) => {
  const app = await launchWith([
    draft({ content: PARAGRAPHS.map((p) => `<p>${p}</p>`).join(''), words: 16, timerMinutes: 0, templateId: undefined }),
  ]);
  t.after(() => app.stop());
  const { driver } = app;

  await continueDraft(driver);
  await typeText(app, ' Then');
  await expectEventually(() => blockTexts(driver), [PARAGRAPHS[0], PARAGRAPHS[1], `${PARAGRAPHS[2]} Then`]);

  await caretInBlock(driver, 1, false);
  await typeText(app, 'So ');
  await expectEventually(() => blockTexts(driver), [PARAGRAPHS[0], `So ${PARAGRAPHS[1]}`, `${PARAGRAPHS[2]} Then`]);
  await leaveEditor(driver);

  await continueDraft(driver);
  await typeText(app, 'and ');
  await expectEventually(() => blockTexts(driver), [PARAGRAPHS[0], `So and ${PARAGRAPHS[1]}`, `${PARAGRAPHS[2]} Then`]);
  await app.screenshot('continue-caret');
});
