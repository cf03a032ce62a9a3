// The road of one essay by keyboard alone, against the centre simulator: set-up, writing, Ctrl Enter,
// the assessment, the report and a correction applied. After the page has loaded no mouse is used, and at
// every step the focus sits on something the student can see.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { DEMO_TOKEN, manualClock, startSim } from '../../tools/centre-sim/harness.mjs';
import { previewSession, seedStorage, waitForMark } from './support/preview.mjs';
import { expectEventually } from '../../support/wait.mjs';

const PARAGRAPHS = [
  'Nowadays many people thinks that university education should be free for everyone. In my opinion, this idea have both advantages and disadvantages, but I believe the benefits are more important.',
  'Firstly, free education give poor students a chance to study. If a student is talented but his family can not pay, he lose the opportunity. This is very bad for the society and for the economy of a country.',
  'In conclusion, I think university should be free, because it helps talented students and the society as a whole.',
];

/** What has the focus: never the page itself, and never something hidden. */
function focused(page) {
  return page.evaluate(() => {
    const el = document.activeElement;
    if (!el || el === document.body || el === document.documentElement) return null;
    const box = el.getBoundingClientRect();
    return {
      text: el.textContent?.trim() ?? '',
      label: el.getAttribute('aria-label'),
      tag: el.tagName.toLowerCase(),
      visible: box.width > 0 && box.height > 0 && !el.closest('[aria-hidden="true"], [inert]'),
      classes: el.className,
    };
  });
}

/** Waits until the focus sits on a visible control, `expected(focused)` holding too when given. */
function assertFocusShown(page, where, expected = () => {}) {
  // A screen or panel that replaced the focused control hands the focus on after it has drawn.
  return expectEventually(
    () => focused(page),
    (el) => {
      assert.ok(el, `${where}: the focus fell to the page`);
      assert.ok(el.visible, `${where}: the focus is on a hidden element (${el.tag}.${el.classes})`);
      expected(el);
    },
  );
}

/** Presses Tab until `match(focused)` holds. */
async function tabUntil(page, match, what) {
  for (let i = 0; i < 120; i++) {
    const el = await focused(page);
    if (el && match(el)) return el;
    await page.keyboard.press('Tab');
  }
  throw new Error(`${what} is not within reach of Tab`);
}

test('one essay from the home screen to an applied correction, by keyboard alone', async (t) => {
  // The centre's jobs stand still until the progress has been looked at, so a busy machine cannot miss it.
  const clock = manualClock(Date.now());
  const sim = await startSim({ now: clock, settings: { queueAhead: 1, queueStepMs: 600, runMs: 1200 } });
  t.after(() => sim.close());
  const s = await previewSession(t);
  const page = await s.page();
  await seedStorage(page, s.url, {
    'writer.prefs.v2': JSON.stringify({ lang: 'en', theme: 'light' }),
    'writer.centre': JSON.stringify({ url: sim.origin, token: DEMO_TOKEN, centre_name: 'Demo Centre', student_name: 'Aziza' }),
  });
  await page.goto(`${s.url}?nosplash`);
  await waitForMark(page, 'writer:interactive');

  await tabUntil(page, (el) => el.text === 'Start a session', 'Start a session');
  await page.keyboard.press('Enter');
  const setup = page.getByRole('dialog', { name: 'New writing session' });
  await setup.waitFor();
  await page.waitForFunction(() => document.activeElement?.classList.contains('exam-card'));
  await page.keyboard.press('Enter');
  await setup.getByRole('heading', { name: 'Choose the format.' }).waitFor();
  await assertFocusShown(page, 'format step');
  await page.keyboard.press('Tab');
  await page.keyboard.press('Enter');
  await setup.getByRole('heading', { name: 'Your question and your pace.' }).waitFor();
  await page.waitForFunction(() => document.activeElement?.tagName === 'INPUT');
  await page.keyboard.type('Free university');
  await tabUntil(page, (el) => el.text === 'Start writing', 'Start writing');
  await page.keyboard.press('Enter');
  await setup.waitFor({ state: 'detached' });

  // The new draft opens with the caret in its page.
  await page.waitForFunction(() => document.activeElement?.closest('.manuscript'));
  for (const [i, paragraph] of PARAGRAPHS.entries()) {
    if (i > 0) await page.keyboard.press('Enter');
    await page.keyboard.type(paragraph);
  }
  await page.keyboard.press('Control+Enter');
  const form = page.getByRole('dialog', { name: 'Assess your writing' });
  await form.waitFor();
  await assertFocusShown(page, 'assess form', (el) => assert.equal(el.text, 'Assess'));
  await page.keyboard.press('Enter');
  const progress = page.getByRole('dialog', { name: 'Reading your essay' });
  await progress.waitFor();
  await assertFocusShown(page, 'progress', (el) => assert.equal(el.text, 'Keep writing'));
  clock.release();

  await page.locator('.report').waitFor({ timeout: 60_000 });
  await assertFocusShown(page, 'report');
  const [submit, ...more] = (await sim.admin('GET', 'log?op=submit')).json.requests;
  assert.equal(more.length, 0);
  const sent = submit.client_ref;
  assert.ok(sent);

  // The first correction in the list beside the essay, chosen and applied.
  const issue = await tabUntil(page, (el) => el.classes.includes('essay-issue'), 'a correction in the list');
  const quote = issue.text.split('→')[0].trim();
  await page.keyboard.press('Enter');
  await assertFocusShown(page, 'a correction chosen');
  await tabUntil(page, (el) => el.text === 'Apply to my draft', 'Apply to my draft');
  await page.keyboard.press('Enter');
  await page.getByRole('button', { name: 'Applied to your draft' }).waitFor();
  await assertFocusShown(page, 'a correction applied');
  await page.waitForFunction(() => JSON.parse(localStorage.getItem('writer.library.v2')).documents[0].assessments[0]?.applied?.length === 1);
  const doc = JSON.parse(await page.evaluate(() => localStorage.getItem('writer.library.v2'))).documents[0];
  const [applied] = doc.assessments[0].applied;
  const chosen = doc.assessments[0].result.issues[applied];
  assert.equal(chosen.quote, quote);
  assert.ok(doc.content.includes(chosen.suggestion));

  // Back to the draft, still by keyboard.
  await tabUntil(page, (el) => el.label === 'Back to the draft' || el.text === 'Back to the draft', 'Back to the draft');
  await page.keyboard.press('Enter');
  await page.locator('.manuscript').waitFor();
  await assertFocusShown(page, 'back in the editor');
  assert.deepEqual(s.errors, []);
});
