// The side panel's Feedback tab with a stored assessment: its badge, marks in the text, and a correction applied
// through the editor's input handler.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { draft, openEditor, storedDraft } from './support/editor.mjs';
import { expectEventually } from '../../support/wait.mjs';

const TEXT = 'Across time and place, humans have sought connection. The need to belong is woven into our social fabric.';
const assessment = {
  id: 'assessment-1',
  clientRef: 'ref-1',
  createdAt: '2025-03-14T09:30:00.000Z',
  mode: 'full',
  exam: 'ielts_academic',
  task: 'task2',
  feedbackLanguage: 'en',
  text: TEXT,
  wordCount: 18,
  result: {
    mode: 'full',
    overall: { band: 6.5, scale: 'ielts_band' },
    criteria: [{ key: 'task_response', score: 6.5 }],
    issues: [
      { quote: 'humans have sought connection', type: 'grammar', suggestion: 'humans have always sought connection' },
      { quote: 'woven into our social fabric', type: 'style', suggestion: 'part of how we live' },
    ],
  },
};

const marks = (page) => page.evaluate(() => [...CSS.highlights.keys()].sort());

test('the Feedback tab counts the corrections, marks them outside focus mode and applies one as an edit', async (t) => {
  const doc = draft({ content: `<p>${TEXT}</p>`, words: 18, assessments: [assessment], templateId: undefined });
  const { s, page } = await openEditor(t, { doc });
  const tab = page.getByRole('tab', { name: 'Feedback' });
  assert.equal(await tab.locator('.panel-badge').textContent(), '2');
  assert.deepEqual(await marks(page), []);
  await tab.click();
  await page.waitForFunction(() => CSS.highlights.size === 2);
  await page.keyboard.press('Control+Shift+F');
  await page.waitForFunction(() => CSS.highlights.size === 0);
  await page.keyboard.press('Control+Shift+F');
  await page.waitForFunction(() => CSS.highlights.size === 2);

  await page.getByRole('button', { name: 'Apply' }).first().click();
  await page.locator('.toast', { hasText: 'Correction applied' }).waitFor();
  await expectEventually(() => page.locator('.manuscript').textContent(), /humans have always sought connection/);
  // The text is stored after the editor's pause, its count with it.
  await expectEventually(async () => {
    const stored = await storedDraft(page);
    return { always: stored.content.includes('always'), words: stored.words, applied: stored.assessments[0].applied };
  }, { always: true, words: 19, applied: [0] });
  assert.deepEqual(s.errors, []);
});
