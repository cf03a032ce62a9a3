import { render } from 'preact';
import { flushEditor } from './kit/editor-flush';
import './styles/fonts.css';
import './styles/tokens.css';
import './styles/base.css';
import './styles/shell.css';
import { bridge, windowOps } from './bridge';
import { loadLanguage } from './i18n/locale';
import { library } from './library/library';
import { openManuscriptAt } from './library/file-actions';
import type { Prefs } from './prefs/record';
import { applyPrefs, prefsStore } from './prefs/store';
import { App } from './app/app';
import { bootStore } from './kit/boot-store';
import { beforeClose } from './app/close-guard';
import { afterFrame, whenInputQuiet } from './kit/schedule';
import { finishSplash } from './app/splash';
import { checkDialect, myWords } from './writing/checks/settings';

function flushAndSave(): Promise<void> {
  flushEditor();
  return library.saveNow().catch(() => undefined);
}

async function start(): Promise<void> {
  applyPrefs();
  const [boot] = await Promise.all([
    bridge.boot().catch(() => null),
    loadLanguage(prefsStore.get().lang),
    library.readLibrary(),
  ]);
  bootStore.set(boot);
  if (typeof boot?.library_bytes === 'number') library.sizeStore.set(boot.library_bytes);

  const root = document.getElementById('root');
  if (root) render(<App />, root);
  void import('./assessment/jobs').then(({ resumeAssessments }) => resumeAssessments());

  const splashLeaving = new Promise<void>((done) =>
    requestAnimationFrame(() =>
      requestAnimationFrame(() => {
        performance.mark('writer:interactive');
        void finishSplash().then(done);
      }),
    ),
  );
  // Kept off start-up's path: once the splash has left, a short slice every few frames, which a key press waits behind
  // for a few milliseconds at most, held back a moment after each key, click or scroll so that what the student asked
  // for draws first. Not idle callbacks: the desktop web view may not run them for a long while.
  library.warmSaves(splashLeaving, (work) => whenInputQuiet(work, 20));

  // The web view's spell checker follows the English the instant checks expect and accepts the same words of the
  // student's own (the host starts with British and keeps the words it was last given).
  let spelling = '';
  const followSpelling = (prefs: Prefs) => {
    const dialect = checkDialect(prefs);
    const words = myWords(prefs);
    const key = JSON.stringify([dialect, words]);
    if (key === spelling) return;
    spelling = key;
    bridge.setSpelling(dialect, words).catch(() => undefined);
  };
  followSpelling(prefsStore.get());
  prefsStore.subscribe(followSpelling);

  // A failed final save keeps the window open and asks the student what becomes of the words it holds.
  windowOps.onCloseRequested(beforeClose);
  window.addEventListener('pagehide', () => void flushAndSave());

  // The splash covers every notice, so the file named at start is opened once it leaves: a refusal stays readable.
  const openPath = boot?.open_path;
  if (openPath) void splashLeaving.then(() => openManuscriptAt(openPath));
}

// The window's first paint (the splash, drawn by index.html alone) goes before the interface's own start; a
// hidden page draws no frames, so a moment's wait stands in for one.
const FRAME_WAIT_MS = 250;
let started = false;
const startOnce = () => {
  if (started) return;
  started = true;
  void start();
};
afterFrame(startOnce);
setTimeout(startOnce, FRAME_WAIT_MS);
