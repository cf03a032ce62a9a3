// Instant checks in browser preview: marks on the right words, the card's suggestion as one undoable edit, a
// centre correction taking the place of a mark, and "Add to my words" kept after a reload.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { CHECK_CASES, SUGGESTION_CASES, checksContent, placeCaretInside, readCheckMarks } from '../fixtures/instant-checks.mjs';
import { draft, openEditor } from './support/editor.mjs';
import { screenshot, waitForMark } from './support/preview.mjs';
import { expectEventually } from '../../support/wait.mjs';

// Setting the engine up takes seconds on a busy machine.
const ENGINE = { timeout: 90000 };
const marks = (page) => page.evaluate(readCheckMarks);
const expected = (cases) => cases.flatMap((c) => c.marks);

/** Puts the caret inside the first occurrence of `words` in the manuscript. */
const caretInside = (page, words) => page.evaluate(placeCaretInside, words);

test('faulty texts are marked on their words and clean ones not at all, in both themes', async (t) => {
  for (const theme of ['light', 'dark']) {
    const doc = draft({ content: checksContent(), words: 40, templateId: undefined });
    const { s, page } = await openEditor(t, { doc, theme });
    await expectEventually(() => marks(page), expected(CHECK_CASES), ENGINE);
    await caretInside(page, 'recieve');
    await page.locator('.check-card').waitFor();
    await page.getByRole('tab', { name: 'Feedback' }).click();
    await page.locator('.fb-checks .fb-check').first().waitFor();
    await screenshot(page, `instant-checks-${theme}`);
    assert.deepEqual(s.errors, []);
  }
});

test('a suggestion replaces exactly the marked words and one undo takes it back', async (t) => {
  const doc = draft({ content: checksContent(CHECK_CASES.slice(0, 3)), words: 14, templateId: undefined });
  const { s, page } = await openEditor(t, { doc });
  await expectEventually(() => marks(page), expected(CHECK_CASES.slice(0, 3)), ENGINE);
  await caretInside(page, 'recieve');
  const card = page.locator('.check-card');
  await card.waitFor();
  assert.match(await card.textContent(), /looks misspelt/);
  await card.getByRole('button', { name: 'receive', exact: true }).click();
  const paragraphs = () => page.$$eval('.manuscript p', (ps) => ps.map((p) => p.textContent));
  const before = CHECK_CASES.slice(0, 3).map((c) => c.text);
  await expectEventually(paragraphs, [before[0], before[1], 'I receive many letters.']);
  // The fixed word is checked again and its mark goes; the others stay.
  await expectEventually(() => marks(page), expected(CHECK_CASES.slice(0, 2)), ENGINE);
  await page.keyboard.press('Control+z');
  await expectEventually(paragraphs, before);
  assert.deepEqual(s.errors, []);
});

test('each kind of suggestion is applied as it means: a replacement, a removal, an insertion after the words', async (t) => {
  const doc = draft({ content: checksContent(SUGGESTION_CASES), words: 11, templateId: undefined });
  const { s, page } = await openEditor(t, { doc });
  const paragraphs = () => page.$$eval('.manuscript p', (ps) => ps.map((p) => p.textContent));
  const card = page.locator('.check-card');
  const texts = SUGGESTION_CASES.map((c) => c.text);
  for (const [i, c] of SUGGESTION_CASES.entries()) {
    // The card shows only once its paragraph is checked again after the edit before.
    await expectEventually(async () => {
      await caretInside(page, c.caretAt);
      return card.getByRole('button', { name: c.button, exact: true }).count();
    }, 1, ENGINE);
    await card.getByRole('button', { name: c.button, exact: true }).click();
    texts[i] = c.fixed;
    await expectEventually(paragraphs, texts);
  }
  assert.deepEqual(s.errors, []);
});

test('the pointer on a mark shows its card, which stays while the pointer crosses to it, and goes once it leaves', async (t) => {
  const doc = draft({ content: checksContent(CHECK_CASES.slice(2, 3)), words: 4, templateId: undefined });
  const { s, page } = await openEditor(t, { doc });
  await expectEventually(() => marks(page), expected(CHECK_CASES.slice(2, 3)), ENGINE);
  // No caret in the text, so only the pointer can bring the card.
  await page.evaluate(() => getSelection().removeAllRanges());
  const word = await page.evaluate(() => {
    const text = document.querySelector('.manuscript p').firstChild;
    const range = document.createRange();
    range.setStart(text, text.nodeValue.indexOf('recieve'));
    range.setEnd(text, text.nodeValue.indexOf('recieve') + 'recieve'.length);
    const { left, right, top, bottom } = range.getBoundingClientRect();
    return { left, right, top, bottom };
  });
  const middle = (word.top + word.bottom) / 2;
  const card = page.locator('.check-card');

  // On the same line but past the words: no card.
  await page.mouse.move(word.right + 60, word.bottom + 300);
  await page.mouse.move(word.right + 60, middle, { steps: 4 });
  // The card looks at the pointer once a frame: two frames on, the last move has been judged.
  await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
  assert.equal(await card.count(), 0, 'no card beside the mark');

  // A quick sweep that comes to rest on the words within one frame: where it rests counts.
  await page.evaluate(([from, to, y]) => {
    const manuscript = document.querySelector('.manuscript');
    for (const x of [from, to]) manuscript.dispatchEvent(new MouseEvent('mousemove', { clientX: x, clientY: y, bubbles: true }));
  }, [word.right + 60, (word.left + word.right) / 2, middle]);
  await card.waitFor();
  await page.mouse.move((word.left + word.right) / 2, middle);
  assert.match(await card.textContent(), /looks misspelt/);

  // Down onto the card through the gap below the word: the card waits for the pointer.
  const suggestion = card.getByRole('button', { name: 'receive', exact: true });
  const target = await suggestion.boundingBox();
  await page.mouse.move((word.left + word.right) / 2, word.bottom + 4);
  await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
  await page.mouse.move(target.x + target.width / 2, target.y + target.height / 2, { steps: 2 });
  // The input: the pointer rests on the card for twice the card's hide delay (350 ms).
  const restOnCard = () => page.waitForTimeout(700);
  await restOnCard();
  assert.equal(await card.count(), 1, 'the card stays while the pointer is on it');
  await page.mouse.click(target.x + target.width / 2, target.y + target.height / 2);
  await expectEventually(() => page.$$eval('.manuscript p', (ps) => ps.map((p) => p.textContent)), ['I receive many letters.']);
  await expectEventually(() => card.count(), 0);

  // A fresh mark under the pointer shows the card again; leaving the text takes it away.
  await page.keyboard.press('Control+z');
  await expectEventually(() => marks(page), expected(CHECK_CASES.slice(2, 3)), ENGINE);
  await page.evaluate(() => getSelection().removeAllRanges());
  await page.mouse.move((word.left + word.right) / 2 + 1, middle, { steps: 2 });
  await card.waitFor();
  await page.mouse.move(word.left, word.bottom + 300, { steps: 6 });
  await expectEventually(() => card.count(), 0);
  assert.deepEqual(s.errors, []);
});

test('the card is reached from the keyboard and "Ignore" is kept with the draft', async (t) => {
  const doc = draft({ content: checksContent(CHECK_CASES.slice(0, 2)), words: 10, templateId: undefined });
  const { s, page } = await openEditor(t, { doc });
  await expectEventually(() => marks(page), expected(CHECK_CASES.slice(0, 2)), ENGINE);
  await caretInside(page, 'is is a short');
  await page.locator('.check-card').waitFor();
  await page.keyboard.press('Alt+ArrowDown');
  await expectEventually(() => page.evaluate(() => document.activeElement?.closest('.check-card') !== null), true);
  await page.getByRole('button', { name: 'Ignore' }).click();
  // The ignored place goes; what the engine finds beside it, once the repetition is set aside, may show instead.
  await expectEventually(() => marks(page), (list) => {
    assert.deepEqual(list[0], CHECK_CASES[0].marks[0]);
    assert.ok(!list.some((m) => m.words === 'is is'), JSON.stringify(list));
  }, ENGINE);
  await expectEventually(
    () => page.evaluate(() => JSON.parse(localStorage.getItem('writer.library.v2')).documents[0].ignoredChecks ?? ''),
    (value) => assert.ok(value.length > 2, `ignored list ${value}`),
  );
  assert.deepEqual(s.errors, []);
});

test('a centre correction over the same words hides the instant mark', async (t) => {
  const text = CHECK_CASES[2].text;
  const assessment = {
    id: 'a1', clientRef: 'r1', createdAt: '2025-03-14T09:30:00.000Z', mode: 'quick', exam: 'ielts_academic', task: 'task2',
    feedbackLanguage: 'en', text: `${CHECK_CASES[0].text}\n\n${text}`, wordCount: 9,
    result: { mode: 'quick', overall: { band: 6, scale: 'ielts_band' }, criteria: [], issues: [{ quote: 'recieve', type: 'spelling', suggestion: 'receive' }] },
  };
  const doc = draft({ content: checksContent([CHECK_CASES[0], CHECK_CASES[2]]), words: 9, templateId: undefined, assessments: [assessment] });
  const { s, page } = await openEditor(t, { doc });
  await expectEventually(() => marks(page), expected(CHECK_CASES.slice(0, 1)), ENGINE);
  assert.deepEqual(s.errors, []);
});

test('"Add to my words" stops marking the word, also after a reload', async (t) => {
  const doc = draft({ content: '<p>My friend Dilnoza recieve letters.</p>', words: 5, templateId: undefined });
  const { s, page } = await openEditor(t, { doc });
  await expectEventually(() => marks(page).then((list) => list.map((m) => m.words)), ['Dilnoza', 'recieve'], ENGINE);
  await caretInside(page, 'Dilnoza');
  await page.getByRole('button', { name: 'Add to my words' }).click();
  await expectEventually(() => marks(page).then((list) => list.map((m) => m.words)), ['recieve'], ENGINE);
  await page.reload();
  await waitForMark(page, 'writer:interactive');
  await page.locator('.continue-card .button-primary').click();
  await expectEventually(() => marks(page).then((list) => list.map((m) => m.words)), ['recieve'], ENGINE);
  assert.deepEqual(s.errors, []);
});
