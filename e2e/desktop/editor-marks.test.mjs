// The editor's marks in the real program: the centre's corrections and the instant checks are painted together
// (where both speak of the same words only the correction shows), and after typing on the real X keyboard
// (xdotool) before them, every mark is still on its words.
import { test } from 'node:test';
import { By } from 'selenium-webdriver';
import { CHECK_CASES, checksContent, readCheckMarks } from '../fixtures/instant-checks.mjs';
import { first } from '../../support/desktop.mjs';
import { expectEventually } from '../../support/wait.mjs';
import { caretInBlock, draft, launchWith, openDraft } from './support/drafts.mjs';
import { focusWindow, xdo } from './support/window-manager.mjs';

const CLOSED = 'http://127.0.0.1:9';
const NO_NETWORK = {
  http_proxy: CLOSED, https_proxy: CLOSED, all_proxy: CLOSED, HTTP_PROXY: CLOSED, HTTPS_PROXY: CLOSED, ALL_PROXY: CLOSED,
  no_proxy: 'localhost,127.0.0.1', NO_PROXY: 'localhost,127.0.0.1', GSETTINGS_BACKEND: 'memory',
};
const ENGINE = { timeout: 120000, step: 250 };

const TEXT = CHECK_CASES.map((c) => c.text).join('\n\n');
const CORRECTIONS = [
  { quote: 'enjoy writing', type: 'vocabulary' },
  // Over the instant check's "go": the correction is the one that shows.
  { quote: 'He go', type: 'grammar' },
];
const assessment = {
  id: 'a1', clientRef: 'ref-a1', createdAt: new Date().toISOString(), mode: 'full', exam: 'ielts_academic', task: 'task2',
  feedbackLanguage: 'en', text: TEXT, wordCount: 40,
  result: {
    mode: 'full', overall: { scale: 'ielts_band', band: 6, label: '', summary: 'Clear.' }, criteria: [],
    issues: CORRECTIONS.map((c) => ({ ...c, severity: 'minor', suggestion: `${c.quote}!`, explanation: 'Better.' })),
  },
};

/** The painted corrections in text order: each one's type and words. Runs in the page. */
function readCorrections() {
  const marks = [];
  for (const [name, highlight] of CSS.highlights) {
    if (!/^lm-(grammar|vocabulary|spelling|punctuation|style|coherence|task)$/.test(name)) continue;
    for (const range of highlight) marks.push({ type: name.slice(3), words: range.toString(), range });
  }
  marks.sort((a, b) => a.range.compareBoundaryPoints(Range.START_TO_START, b.range));
  return marks.map(({ type, words }) => ({ type, words }));
}

const painted = (driver) => driver.executeScript(`return { checks: (${readCheckMarks})(), corrections: (${readCorrections})() }`);

const EXPECTED = {
  checks: CHECK_CASES.flatMap((c) => c.marks).filter((mk) => mk.words !== 'go'),
  corrections: [
    { type: 'grammar', words: 'He go' },
    { type: 'vocabulary', words: 'enjoy writing' },
  ],
};

test('corrections and instant checks are painted together and stay on their words as the student types', async (t) => {
  const doc = draft({ id: 'marks', title: 'Marks', content: checksContent(), words: 40, timerMinutes: 0, templateId: undefined, assessments: [assessment] });
  const app = await launchWith([doc], { env: NO_NETWORK });
  t.after(() => app.stop());
  const { driver } = app;
  await openDraft(driver, 'Marks');
  await (await first(driver, By.css('#panel-tab-feedback'))).click();
  await expectEventually(() => painted(driver), EXPECTED, ENGINE);
  await app.screenshot('editor-marks');

  // Words typed at the start of the first paragraph and of the one holding a correction: every mark moves along.
  for (const block of [0, 6, 4]) {
    await caretInBlock(driver, block, false);
    await focusWindow(app.windows()[0]);
    xdo('type', '--delay', '30', 'It rains. ');
    await expectEventually(() => driver.executeScript(`return document.querySelectorAll('.manuscript > p')[${block}].textContent.startsWith('It rains. ')`), true);
  }
  await expectEventually(() => painted(driver), EXPECTED, ENGINE);
});
