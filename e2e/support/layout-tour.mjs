// Every screen and dialog, reached by steps that run inside the page, so the browser preview and the desktop
// program walk the same road whatever the language. Each step is a pair of script texts: `act` does what a person
// would (a click, a key), `ready` is true once the screen is there. The library is `layoutLibrary`: its first
// draft, newest, has a full assessment, so the Feedback tab and the report have all their parts.
import { assess } from '../../tools/centre-sim/src/assessor/index.mjs';
import { assessmentRequest } from '../../tools/centre-sim/harness.mjs';
import { FREE_UNIVERSITY } from '../fixtures/essays.mjs';

/** What floats above the rest by design, each a layer of its own besides dialogs, menus and notices. */
export const FLOATING = ['.rail-reopen', '.link-form', '.timer-menu', '.is-drawer .rail-right'];

export const SIZES = [
  { width: 980, height: 640 },
  { width: 1280, height: 800 },
  { width: 1920, height: 1080 },
];
export const LANGUAGES = ['uz', 'ru', 'en'];

// Section labels of the ready structures, the widest of each language among them, so the margin is tried with
// the longest words a student meets there.
export const SECTION_LABELS = {
  en: ['Overview', 'Solutions', 'Details 2', 'Changes 1', 'Greeting'],
  ru: ['Вступление', 'Подробности', 'Изменения 2', 'Завершение', 'Заключение'],
  uz: ['Oʻzgarishlar (2)', 'Kamchiliklar', 'Tafsilotlar', 'Afzalliklar', 'Bosqichlar (1)'],
};

/** The library's text for `layoutDocuments`. */
export const layoutLibrary = (lang) =>
  JSON.stringify({ format: 'writer.library', version: 2, documents: layoutDocuments(lang), activity: {} });

/** Drafts whose newest carries a full assessment written in `lang`, beside a few older ones. */
export function layoutDocuments(lang, now = Date.now()) {
  const text = FREE_UNIVERSITY.join('\n\n');
  const result = assess(assessmentRequest({ text, feedback_language: lang }));
  const words = text.split(/\s+/).filter(Boolean).length;
  const doc = (id, fields) => ({
    id,
    exam: 'ielts_academic',
    task: 'task2',
    prompt: 'Some people think university education should be free for everyone. To what extent do you agree or disagree?',
    notes: '',
    target: 250,
    timerMinutes: 40,
    timeSpent: 0,
    createdAt: now - 86400000,
    assessments: [],
    pending: null,
    ...fields,
  });
  const documents = [
    doc('d-layout', {
      title: 'Should university education be free for everyone who is admitted?',
      content: FREE_UNIVERSITY.map((p, i) => `<p data-label="${SECTION_LABELS[lang][i % 5]}" data-hint="">${p}</p>`).join(''),
      notes: 'Two reasons, one concession.',
      words,
      timeSpent: 900,
      templateId: 't2-opinion',
      updatedAt: now,
      assessments: [
        {
          id: 'a-layout',
          clientRef: 'ref-layout',
          createdAt: new Date(now - 3600000).toISOString(),
          mode: 'full',
          exam: 'ielts_academic',
          task: 'task2',
          feedbackLanguage: lang,
          text,
          wordCount: words,
          result,
        },
      ],
    }),
    doc('d-cefr', { title: 'Phones in schools', exam: 'cefr', task: 'essay', content: '<p>Phones are everywhere.</p>', words: 3, target: 180, updatedAt: now - 7200000 }),
    doc('d-free', { title: 'Morning pages', exam: 'free', task: 'free', prompt: '', content: '<p>I woke up early.</p>', words: 4, target: 0, timerMinutes: 0, updatedAt: now - 86400000 * 3 }),
  ];
  return documents;
}

// Script texts: plain expressions, evaluated in the page.
const click = (selector, index = 0) => `document.querySelectorAll(${JSON.stringify(selector)})[${index}].click()`;
const has = (selector) => `!!document.querySelector(${JSON.stringify(selector)})`;
const nav = (index, page) => ({ act: click('.sidebar .nav-item', index), ready: has(page) });
const escape = `window.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape', bubbles: true, cancelable: true }))`;
const noDialog = `!document.querySelector('[role="dialog"]')`;
// The set-up's next step: pressed once its title is remembered, ready when the title changed.
const nextStep = {
  act: `(window.__stepTitle = document.querySelector('.setup .modal-title').textContent, ${click('.setup-foot .button-primary')})`,
  ready: `document.querySelector('.setup .modal-title')?.textContent !== window.__stepTitle`,
};
// Where the side panel opens over the page, it is opened first.
const openDrawer = `document.querySelector('.editor.is-drawer:not(.drawer-open) .rail-reopen-right')?.click()`;
const tab = (index) => ({
  act: `(${openDrawer}, ${click('.side-panel [role="tab"]', index)})`,
  ready: `document.querySelectorAll('.side-panel [role="tab"]')[${index}]?.getAttribute('aria-selected') === 'true'`,
});
// The draft menu's entries: "Latest report" (the draft has an assessment), "Save as .writer…", "Export…", ….
const draftMenu = (index) => [
  { act: click('.editor-bar-end .menu-button'), ready: has('.menu-list [role="menuitem"]') },
  { act: click('.menu-list [role="menuitem"]', index), ready: `!document.querySelector('.menu-list')` },
];

/**
 * The tour: `screen` names what is checked once its steps are done; steps without a screen only lead on.
 * `prefs` marks the screens that the side panels' and the page text's preferences reach (the editor, what opens
 * over it, the report, and Settings, which shows them). It starts on the home screen and ends there.
 */
export const TOUR = [
  { screen: 'home', steps: [nav(0, '.home-page')] },
  { screen: 'drafts', steps: [nav(1, '.drafts-page')] },
  { screen: 'structures', steps: [nav(2, '.structures-page')] },
  { screen: 'settings', prefs: true, steps: [nav(3, '.settings-page')] },
  { screen: 'about', steps: [nav(4, '.about-page')] },
  { screen: 'set-up: test', steps: [{ act: click('.new-session'), ready: has('.setup .setup-body') }] },
  { screen: 'set-up: format', steps: [nextStep] },
  { screen: 'set-up: session', steps: [nextStep] },
  {
    screen: 'editor: goals', prefs: true,
    steps: [
      { act: escape, ready: noDialog },
      nav(0, '.home-page'),
      { act: click('.continue-actions .button-primary'), ready: has('.manuscript p') },
      tab(0),
    ],
  },
  { screen: 'editor: notes', prefs: true, steps: [tab(1)] },
  { screen: 'editor: feedback', prefs: true, steps: [tab(2)] },
  {
    screen: 'editor: focus mode', prefs: true,
    steps: [{ act: click('.status-focus'), ready: has('.editor.is-focus') }],
  },
  {
    screen: 'assess dialog', prefs: true,
    steps: [
      { act: click('.status-focus'), ready: `!document.querySelector('.editor.is-focus')` },
      { act: click('.assess-button'), ready: has('[role="dialog"]') },
    ],
  },
  {
    screen: 'export dialog', prefs: true,
    steps: [{ act: escape, ready: noDialog }, ...draftMenu(2), { act: 'void 0', ready: has('.export-dialog') }],
  },
  {
    screen: 'report', prefs: true,
    steps: [{ act: escape, ready: noDialog }, ...draftMenu(0), { act: 'void 0', ready: has('.report[data-drawn]') }],
  },
  {
    screen: null,
    steps: [{ act: click('.report-back'), ready: has('.manuscript p') }, { act: click('.editor-back'), ready: has('.home-page') }],
  },
];

/** True once the page's finite animations and transitions have ended (spinners and orbits run for ever). */
export const SETTLED = `document.getAnimations().every((a) => a.playState !== 'running' || a.effect?.getComputedTiming().iterations === Infinity)`;

/**
 * Walks the tour through `engine`: { run(script), until(script) } run a script text and wait until one is true.
 * At each screen `visit(name)` runs (check, resize, screenshot).
 */
export async function walk(engine, visit) {
  for (const stop of TOUR) {
    for (const { act, ready } of stop.steps) {
      await engine.run(act);
      await engine.until(ready, `${stop.screen ?? 'the way back'}: ${ready}`);
    }
    if (stop.screen) await visit(stop.screen, stop);
  }
}
