import { render } from 'preact';
import './styles/fonts.css';
import './styles/tokens.css';
import './styles/base.css';
import './styles/shell.css';
import { bridge, windowOps } from './bridge';
import { loadLanguage } from './i18n/locale';
import { library } from './library/library';
import { openManuscriptAt } from './library/file-actions';
import { applyPrefs, prefsStore } from './prefs/store';
import { App } from './shell/app';
import { bootStore } from './shell/boot-store';
import { finishSplash } from './shell/splash';

function flushAndSave(): Promise<void> {
  window.dispatchEvent(new Event('writer:flush'));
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

  const root = document.getElementById('root');
  if (root) render(<App />, root);
  void import('./assessment/jobs').then(({ resumeAssessments }) => resumeAssessments());

  requestAnimationFrame(() =>
    requestAnimationFrame(() => {
      performance.mark('writer:interactive');
      finishSplash();
    }),
  );

  // A failed final save must not keep the window open: the failure is swallowed.
  windowOps.onCloseRequested(flushAndSave);
  window.addEventListener('pagehide', () => void flushAndSave());

  if (boot?.open_path) void openManuscriptAt(boot.open_path);
}

void start();
