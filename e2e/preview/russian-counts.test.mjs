// A count and its noun in Russian, as the screens draw them: one form for 1 and 21, another for 2 and 54, a third
// for 5 and 11. One draft of N words, under its format's minimum, with one stored assessment; every place that
// puts a noun after N is read on the home screen, in the editor, in the assess dialog and on the report.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { draft, libraryText } from './support/editor.mjs';
import { previewSession, seedStorage, waitForMark } from './support/preview.mjs';
import { expectEventually } from '../../support/wait.mjs';

const CASES = [
  [1, 'слово'],
  [2, 'слова'],
  [5, 'слов'],
  [11, 'слов'],
  [21, 'слово'],
  [54, 'слова'],
];

function dayKey(time) {
  const d = new Date(time);
  const two = (n) => String(n).padStart(2, '0');
  return `${d.getFullYear()}-${two(d.getMonth() + 1)}-${two(d.getDate())}`;
}

function library(n) {
  const text = Array.from({ length: n }, (_, i) => `word${i}`).join(' ');
  const assessment = {
    id: 'assessment-1',
    clientRef: 'ref-1',
    createdAt: new Date().toISOString(),
    mode: 'full',
    exam: 'ielts_academic',
    task: 'task2',
    feedbackLanguage: 'ru',
    text,
    wordCount: n,
    result: {
      mode: 'full',
      overall: { band: 5, scale: 'ielts_band' },
      criteria: [{ key: 'task_response', score: 5 }],
      word_count: { count: n, minimum: 250, ok: false },
      issues: [],
    },
  };
  const doc = draft({ content: `<p>${text}</p>`, words: n, target: 0, templateId: undefined, assessments: [assessment] });
  const stored = JSON.parse(libraryText([doc]));
  stored.activity = { [dayKey(Date.now())]: n };
  return JSON.stringify(stored);
}

const textOf = (locator) => async () => (await locator.innerText()).replace(/\s+/g, ' ').trim();

for (const [n, noun] of CASES) {
  test(`${n} ${noun}: the home screen, the editor, the assess dialog and the report agree the noun with ${n}`, async (t) => {
    const s = await previewSession(t);
    const page = await s.page();
    await seedStorage(page, s.url, {
      'writer.prefs.v2': JSON.stringify({ lang: 'ru', theme: 'light' }),
      'writer.library.v2': library(n),
    });
    await page.goto(`${s.url}?nosplash`);
    await waitForMark(page, 'writer:interactive');

    await expectEventually(textOf(page.locator('.continue-card .ring-text')), `${n} ${noun}`);
    await expectEventually(textOf(page.getByText(/^Сегодня \d+ /)), `Сегодня ${n} ${noun}`);

    await page.locator('.continue-card .button-primary').click();
    await page.locator('.manuscript p').first().waitFor();
    await expectEventually(textOf(page.locator('.status-bar span').first()), `${n} ${noun}`);
    await expectEventually(textOf(page.locator('.target-ring-centre')), `${n} ${noun}`);

    await page.keyboard.press('Control+Enter');
    const dialog = page.getByRole('dialog', { name: 'Оценка вашего текста' });
    await expectEventually(
      textOf(dialog.locator('.assess-words')),
      `${n} ${noun} — для этого формата нужно от 250; за короткий текст снижают баллы`,
    );
    await page.keyboard.press('Escape');
    await dialog.waitFor({ state: 'detached' });

    await page.getByRole('tab', { name: /^Отзыв/ }).click();
    await page.getByRole('button', { name: 'Открыть полный отчёт' }).click();
    await expectEventually(textOf(page.locator('.report-hero .chip-warning')), `${n} ${noun} — меньше минимума (250)`);
    assert.deepEqual(s.errors, []);
  });
}
