// Exam conditions: a draft written as in the test, with only the question, the timer and the word count beside it.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { blocks, caretInBlock, draft, libraryText, recordedToasts, recordToasts, storedDraft } from './support/editor.mjs';
import { previewSession, screenshot, seedStorage, settled } from './support/preview.mjs';
import { openApp, storedLibrary } from './support/shell.mjs';
import { OPINION } from '../fixtures/drafts.mjs';
import { FREE_UNIVERSITY } from '../fixtures/essays.mjs';
import { expectEventually } from '../../support/wait.mjs';

// Three sections written, enough to assess; the last one still empty.
const MOSTLY_WRITTEN = FREE_UNIVERSITY.slice(0, 3).reduce((html, paragraph) => html.replace('<br></p>', `${paragraph}</p>`), OPINION);

const TIME_UP = 'Time is up. Send your writing for assessment, or keep writing: the timer shows how far over the time you are.';

/** What the student sees of the help an ordinary draft gives, read from the open editor. */
function helpOnScreen(page) {
  return page.evaluate(() => {
    const visible = (selector) => [...document.querySelectorAll(selector)].some((el) => el.getClientRects().length > 0 && !el.closest('[aria-hidden="true"]'));
    return {
      spellcheck: document.querySelector('.manuscript')?.getAttribute('spellcheck'),
      label: document.querySelector('.exam-label')?.textContent ?? null,
      rails: visible('.rail .outline, .rail .side-panel'),
      reopen: visible('.rail-reopen'),
      toolbar: visible('.toolbar-dock'),
      counts: document.querySelectorAll('.status-counts > span').length,
      editQuestion: visible('.question-card button[aria-label="Edit question"]'),
    };
  });
}

const EXAM_SCREEN = { spellcheck: 'false', label: 'Exam conditions', rails: false, reopen: false, toolbar: false, counts: 1, editQuestion: false };
const USUAL_SCREEN = { spellcheck: 'true', label: null, rails: true, reopen: false, toolbar: true, counts: 4, editQuestion: true };

test('the set-up switch starts a draft in exam conditions, which a reload keeps and the Draft menu leaves', async (t) => {
  const { s, page } = await openApp(t);
  await page.getByRole('button', { name: 'New session' }).first().click();
  const dialog = page.getByRole('dialog', { name: 'New writing session' });
  await dialog.getByRole('button', { name: 'Next' }).click();
  await dialog.getByRole('heading', { name: 'Choose the format.' }).waitFor();
  await dialog.getByRole('button', { name: 'Next' }).click();
  const exam = dialog.getByRole('switch', { name: 'Exam conditions' });
  await expectEventually(() => exam.getAttribute('aria-checked'), 'false');
  await exam.click();
  await expectEventually(() => exam.getAttribute('aria-checked'), 'true');
  await dialog.getByRole('button', { name: 'Start writing' }).click();
  await dialog.waitFor({ state: 'detached' });
  await page.waitForFunction(() => JSON.parse(localStorage.getItem('writer.library.v2') ?? '{"documents":[]}').documents.length === 1);
  assert.equal((await storedLibrary(page)).documents[0].examConditions, true);

  // The sections keep their labels and show no hints.
  const examBlocks = async () => (await blocks(page)).map(({ label, shown }) => [label, shown]);
  const bare = [['Intro', 'none'], ['Body 1', 'none'], ['Body 2', 'none'], ['Close', 'none']];
  await expectEventually(() => helpOnScreen(page), EXAM_SCREEN);
  await expectEventually(examBlocks, bare);

  await page.reload();
  await page.getByRole('button', { name: 'Continue' }).click();
  await page.locator('.manuscript p').first().waitFor();
  await expectEventually(() => helpOnScreen(page), EXAM_SCREEN);
  await expectEventually(examBlocks, bare);

  // Focus mode still comes and goes; the label stays.
  await page.locator('.status-focus').click();
  await page.locator('.editor.is-focus.is-exam .exam-label').waitFor();
  await page.locator('.status-focus').click();
  await expectEventually(() => page.locator('.editor.is-focus').count(), 0);

  await page.getByRole('button', { name: 'Draft', exact: true }).click();
  await page.getByRole('menuitem', { name: 'Leave exam conditions' }).click();
  await expectEventually(() => helpOnScreen(page), USUAL_SCREEN);
  await expectEventually(async () => (await blocks(page))[1].shown, /^".+"$/);
  await page.waitForFunction(() => !('examConditions' in JSON.parse(localStorage.getItem('writer.library.v2')).documents[0]));
  assert.deepEqual(s.errors, []);
});

/** The draft open in the editor, its page's clock under the test's hand. */
async function openWithClock(t, doc, theme) {
  const s = await previewSession(t);
  const page = await s.page();
  await seedStorage(page, s.url, {
    'writer.prefs.v2': JSON.stringify({ lang: 'en', theme }),
    'writer.library.v2': libraryText([doc]),
  });
  await page.clock.install();
  await page.goto(`${s.url}?nosplash`);
  return { s, page };
}

async function continueDraft(page) {
  await page.getByRole('button', { name: 'Continue' }).click();
  await page.locator('.manuscript p').first().waitFor();
}

const pill = (page) => page.locator('.timer-pill');
const assessDialog = (page) => page.getByRole('dialog', { name: 'Assess your writing' });

/** Moves the page's clock a second at a time until the timer shows `pattern`. */
async function runClockUntil(page, pattern) {
  for (let i = 0; i < 30; i++) {
    if (pattern.test((await pill(page).textContent()) ?? '')) return;
    await page.clock.fastForward(1000);
  }
  await expectEventually(() => pill(page).textContent(), pattern);
}

/** Resumes the paused timer and runs it until it reads `pattern`. */
async function resumeUntil(page, pattern) {
  await pill(page).click();
  await page.getByRole('dialog', { name: 'Session timer' }).getByRole('button', { name: 'Resume' }).click();
  await page.keyboard.press('Escape');
  await expectEventually(() => pill(page).evaluate((el) => el.classList.contains('is-running')), true);
  await runClockUntil(page, pattern);
}

for (const theme of ['light', 'dark']) {
  test(`at the end of the time the assess dialog waits for the keys to rest, opens once, in the ${theme} theme, and the page takes more words`, async (t) => {
    const { s, page } = await openWithClock(t, draft({ examConditions: true, content: MOSTLY_WRITTEN }), theme);
    await continueDraft(page);
    await recordToasts(page);
    await caretInBlock(page, 3);
    await page.keyboard.type('People');
    await expectEventually(() => pill(page).evaluate((el) => el.classList.contains('is-running')), true);

    // Up to the last seconds at once, then a second at a time, as the timer would count them.
    await page.clock.fastForward(40 * 60 * 1000 - 3000);
    await runClockUntil(page, /^\+/);
    // The action comes, not the dialog: the words typed now go on into the page.
    await page.getByRole('button', { name: 'Assess now' }).waitFor();
    await page.keyboard.type(' so');
    await page.clock.fastForward(1500);
    await page.keyboard.type(' many');
    await page.clock.fastForward(1500);
    assert.equal(await assessDialog(page).count(), 0, 'no dialog while the student types');
    await expectEventually(() => page.locator('.manuscript p').nth(3).textContent(), 'People so many');
    // Two seconds without a key, and it opens.
    await page.clock.fastForward(2000);
    await assessDialog(page).waitFor();
    assert.equal(await page.getByRole('button', { name: 'Assess now' }).count(), 0);
    // Keys still meant for the page reach the dialog: none of them sends the draft.
    await page.keyboard.type(' so ');
    await page.keyboard.press('Enter');
    await expectEventually(
      () => page.evaluate(() => {
        const dialog = document.querySelector('[role="dialog"]');
        return dialog?.contains(document.activeElement) && !document.activeElement.matches('.button-primary');
      }),
      true,
    );
    await assessDialog(page).getByRole('button', { name: 'Cancel' }).waitFor();
    assert.equal((await storedDraft(page)).pending, null, 'nothing was sent');
    await expectEventually(async () => (await recordedToasts(page)).filter((text) => text === TIME_UP).length, 1);
    await settled(page);
    await screenshot(page, `exam-time-up-${theme}`);

    await page.keyboard.press('Escape');
    await assessDialog(page).waitFor({ state: 'detached' });
    await caretInBlock(page, 3);
    await page.keyboard.type(' need');
    await expectEventually(async () => (await storedDraft(page)).content, /People so many need/);
    await runClockUntil(page, /^\+00:(0[5-9]|[1-5]\d)$/);
    assert.equal(await assessDialog(page).count(), 0, 'the dialog does not open again as the overtime runs');
    await settled(page);
    await screenshot(page, `exam-overtime-${theme}`);
    assert.deepEqual((await recordedToasts(page)).filter((text) => text === TIME_UP), [TIME_UP]);

    // A restart straight after the end: the time is over and stays over.
    await page.reload();
    await continueDraft(page);
    await expectEventually(() => helpOnScreen(page), EXAM_SCREEN);
    await expectEventually(() => page.locator('.manuscript p').nth(3).textContent(), 'People so many need');
    await resumeUntil(page, /^\+00:(1\d|[2-5]\d)$/);
    assert.equal(await assessDialog(page).count(), 0, 'the dialog does not open again after a restart');

    // Leaving the draft and opening it again.
    await page.getByRole('button', { name: 'Home', exact: true }).click();
    await continueDraft(page);
    await resumeUntil(page, /^\+00:([3-5]\d)$/);
    assert.equal(await assessDialog(page).count(), 0, 'the dialog does not open again when the draft is opened again');
    assert.deepEqual(s.errors, []);
  });
}
