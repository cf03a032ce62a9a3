// A draft started in exam conditions is still in them after the program is closed and started again.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { By } from 'selenium-webdriver';
import { expectEventually, waitFor } from '../../support/wait.mjs';
import { chooseEnglish, first, makeHome, startApp } from '../../support/desktop.mjs';

const onlyDraft = (home) => {
  try {
    return JSON.parse(readFileSync(join(home.data, 'writer-library.json'), 'utf8')).documents[0] ?? null;
  } catch {
    return null;
  }
};

async function launch(t, home) {
  const app = await startApp({ home });
  t.after(() => app.stop());
  await waitFor(() => app.windows().length > 0, { timeout: 30000 });
  await waitFor(() => app.driver.executeScript("return !document.getElementById('splash')"), { timeout: 30000 });
  await chooseEnglish(app.driver);
  return app;
}

const button = (driver, text) => first(driver, By.xpath(`//button[normalize-space()=${JSON.stringify(text)}]`));

/** The exam-conditions state as the open editor shows it. */
const editorState = (driver) =>
  driver.executeScript(
    `const page = document.querySelector('.manuscript');
     const hint = document.querySelector('.manuscript p[data-empty]:not(.is-active)');
     return {
       spellcheck: page && page.getAttribute('spellcheck'),
       label: document.querySelector('.exam-label')?.textContent ?? null,
       hint: hint ? getComputedStyle(hint, '::before').content : null,
     };`,
  );
const EXAM = { spellcheck: 'false', label: 'Exam conditions', hint: 'none' };

test('exam conditions chosen in the set-up survive a restart', async (t) => {
  const home = makeHome('lumora-exam-');
  let app = await launch(t, home);
  let { driver } = app;
  await (await button(driver, 'New session')).click();
  await first(driver, By.xpath("//*[@role='dialog']//h2[normalize-space()='What are you preparing for?']"));
  await (await button(driver, 'Next')).click();
  await first(driver, By.xpath("//*[@role='dialog']//h2[normalize-space()='Choose the format.']"));
  await (await button(driver, 'Next')).click();
  const exam = await first(driver, By.css("[role='dialog'] [role='switch']"));
  await exam.click();
  await expectEventually(() => exam.getAttribute('aria-checked'), 'true');
  await (await button(driver, 'Start writing')).click();
  await first(driver, By.css('.manuscript p[data-label="Intro"]'));
  await expectEventually(() => editorState(driver), EXAM);
  await waitFor(() => onlyDraft(home)?.examConditions === true, { timeout: 20000 });

  await driver.executeScript('window.lumoraHost.window.close()').catch(() => {});
  await waitFor(() => app.exited(), { timeout: 15000 });
  await app.stop();

  app = await launch(t, home);
  driver = app.driver;
  await (await first(driver, By.css('.continue-card .button-primary'))).click();
  await first(driver, By.css('.manuscript p[data-label="Intro"]'));
  await expectEventually(() => editorState(driver), EXAM);
  await app.screenshot('exam-conditions-after-restart');
  assert.equal(onlyDraft(home).examConditions, true);
});
