// The question bank in the set-up: a question chosen from it starts the session, and "Random, not practised yet"
// passes over the questions the student has already written drafts for. Screenshots of the bank in both themes at
// 980×640 go to build/e2e-artifacts/question-bank-*.png.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { By, Key } from 'selenium-webdriver';
import { QUESTIONS } from '../fixtures/figure-questions.mjs';
import { clickWhenReady, first } from '../../support/desktop.mjs';
import { expectEventually, waitFor } from '../../support/wait.mjs';
import { storedLibrary } from './support/drafts.mjs';
import { homeInTheme, launchSmall } from './support/small-window.mjs';

const SUMMARISE = 'Summarise the information by selecting and reporting the main features.';
const TEA = QUESTIONS.find((q) => q.kind === 'process').prompt;
const HONEY = `The diagram shows how honey is taken from the hive and put into jars. ${SUMMARISE}`;
const BREAD = `The diagram shows how bread is made in a commercial bakery. ${SUMMARISE}`;
const VILLAGE =
  'The maps show the village of Kumtepa in 1990 and today. Summarise the information by selecting and reporting the main features, and make comparisons where relevant.';

let app;
before(async () => {
  const now = Date.now();
  // Two of the three food processes already have drafts: they are practised.
  const documents = [TEA, HONEY].map((prompt, i) => ({
    id: `draft-practised-${i}`, title: `Practised ${i}`, exam: 'ielts_academic', task: 'task1', prompt,
    content: '<p>The diagram shows a process.</p>', notes: '', target: 150, timerMinutes: 20, timeSpent: 0,
    words: 5, createdAt: now - i * 60e3, updatedAt: now - i * 60e3, assessments: [], pending: null,
  }));
  app = await launchSmall(documents);
});
after(() => app?.stop());

const home = (theme) => homeInTheme(app.driver, theme);

const button = (text) => By.xpath(`//*[@role='dialog']//button[normalize-space()=${JSON.stringify(text)}]`);
const question = () => app.driver.executeScript("return document.getElementById('setup-question')?.value ?? null");

/** Opens the set-up on its session step and the bank in it. */
async function openBank() {
  const { driver } = app;
  await clickWhenReady(driver, By.xpath("//button[normalize-space()='New session']"));
  await first(driver, By.xpath("//*[@role='dialog']//h2[normalize-space()='What are you preparing for?']"));
  await clickWhenReady(driver, button('Next'));
  await first(driver, By.xpath("//*[@role='dialog']//h2[normalize-space()='Choose the format.']"));
  await clickWhenReady(driver, button('Next'));
  await clickWhenReady(driver, button('Choose from the bank'));
  await first(driver, By.css('.bank .bank-item'));
}

/** Sets one of the bank's lists as a student's choice does. */
async function pick(label, value) {
  await app.driver.executeScript(
    `const field = [...document.querySelectorAll('.bank-filters label')].find((l) => l.querySelector('.field-label').textContent === arguments[0]);
     const select = field.querySelector('select');
     select.value = arguments[1];
     select.dispatchEvent(new Event('change', { bubbles: true }));`,
    label, value);
}

const listed = () =>
  app.driver.executeScript(
    "return [...document.querySelectorAll('.bank-item')].map((b) => ({ prompt: b.querySelector('.bank-item-prompt').textContent, practised: b.hasAttribute('data-practised') }))");

/** The food processes of Academic Task 1: three, two of them practised. */
async function foodProcesses() {
  await pick('Task', 'task1');
  await pick('Kind', 'process');
  await (await first(app.driver, By.css('.bank-search input'))).sendKeys('food');
  await expectEventually(listed, [
    { prompt: TEA, practised: true },
    { prompt: HONEY, practised: true },
    { prompt: BREAD, practised: false },
  ]);
}

test('a random question from the bank is one not practised yet', async () => {
  const { driver } = app;
  await home('light');
  // Three draws: a draw that ignored the practised drafts would miss the one fresh question 26 times in 27.
  for (let round = 0; round < 3; round++) {
    await openBank();
    await foodProcesses();
    await expectEventually(() => driver.executeScript("return document.querySelector('.bank-count').textContent"), '3 questions');
    if (round === 0) await app.screenshot('question-bank-light-980x640');
    await clickWhenReady(driver, button('Random, not practised yet'));
    await expectEventually(question, BREAD);
    // Back on the form, the focus is on the question the bank filled in.
    await expectEventually(() => driver.executeScript("return document.activeElement?.id ?? ''"), 'setup-question');
    await clickWhenReady(driver, By.xpath("//*[@role='dialog']//button[@aria-label='Close']"));
    await waitFor(async () => !(await driver.executeScript("return !!document.querySelector('.setup')")), { what: 'the set-up closed' });
  }
});

test('a question chosen from the bank starts the session with it, its task and its structure', async () => {
  const { driver } = app;
  await home('light');
  await openBank();
  // Escape leaves the bank, not the set-up: the question is as it was, and the focus on it.
  await app.driver.actions().sendKeys(Key.ESCAPE).perform();
  await expectEventually(() => driver.executeScript("return document.activeElement?.id ?? ''"), 'setup-question');
  assert.equal(await driver.executeScript("return !!document.querySelector('.setup') && !document.querySelector('.bank')"), true);
  assert.match(await question(), /^Some people believe that a sense of belonging/);
  await clickWhenReady(driver, button('Choose from the bank'));
  await first(driver, By.css('.bank .bank-item'));
  await pick('Task', 'task1');
  await pick('Kind', 'map');
  await clickWhenReady(driver, By.xpath(`//button[contains(@class,'bank-item')][.//*[normalize-space()=${JSON.stringify(VILLAGE)}]]`));
  await expectEventually(question, VILLAGE);
  await clickWhenReady(driver, button('Start writing'));
  await first(driver, By.css('.question-card .figure-open svg'));
  assert.equal(
    await driver.executeScript("return document.querySelector('.question-card .figure-open svg title').textContent"),
    'The village of Kumtepa in 1990 and today',
  );
  await waitFor(() => storedLibrary(app.home).documents.some((d) => d.prompt === VILLAGE), { timeout: 20000, what: 'the draft saved' });
  const saved = storedLibrary(app.home).documents.find((d) => d.prompt === VILLAGE);
  assert.deepEqual([saved.exam, saved.task, saved.templateId, saved.timerMinutes], ['ielts_academic', 'task1', 't1-map', 20]);
});

test('the bank fits the smallest window in the dark theme', async () => {
  const { driver } = app;
  await home('dark');
  await openBank();
  await foodProcesses();
  const fits = await driver.executeScript(
    `const dialog = document.querySelector('[role=dialog].setup').getBoundingClientRect();
     const bank = document.querySelector('.bank');
     return dialog.left >= 0 && dialog.right <= innerWidth && dialog.top >= 0 && dialog.bottom <= innerHeight && bank.scrollWidth <= bank.clientWidth;`,
  );
  assert.equal(fits, true);
  await app.screenshot('question-bank-dark-980x640');
});
