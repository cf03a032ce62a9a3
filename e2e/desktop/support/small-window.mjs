// The program at the smallest window the interface supports, 980×640, and its home screen drawn anew in a theme.
import { waitFor } from '../../../support/wait.mjs';
import { launchWith } from './drafts.mjs';
import { xdo } from './window-manager.mjs';

export const SMALL = { width: 980, height: 640 };

/** Starts the program with `documents`, its window at 980×640. */
export async function launchSmall(documents) {
  const app = await launchWith(documents);
  const [id] = app.windows();
  xdo('windowsize', id, SMALL.width, SMALL.height);
  await waitFor(() => app.driver.executeScript('return innerWidth === arguments[0] && innerHeight === arguments[1]', SMALL.width, SMALL.height),
    { timeout: 20000, what: 'the page at 980×640' });
  return app;
}

// The page loaded again in `theme`: WebKitGTK 2.50 without a window manager applies a resized window's width rules
// only when it next draws, and a reload draws it.
export async function homeInTheme(driver, theme) {
  const prefs = { lang: 'en', theme, reducedMotion: true, fontSize: 19, leftRail: true, rightRail: true };
  await driver.executeScript('localStorage.setItem("writer.prefs.v2", arguments[0]); window.__old = true; setTimeout(() => location.reload(), 0);', JSON.stringify(prefs));
  await waitFor(() => driver.executeScript("return !window.__old && !document.getElementById('splash') && !!document.querySelector('.home-page');").catch(() => false),
    { timeout: 40000, what: 'the home screen after the reload' });
}
