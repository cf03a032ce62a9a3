// The frameless window under a real window manager (openbox, started here):
// the pointer resizes it from its corners and sides, down to its minimum size,
// and the title bar's buttons and drag regions still maximise, restore and
// minimise it. Real pointer events from xdotool: WebDriver's stay inside the
// web view and never reach the window's edges.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { draft, launchWith, openDraft } from './support/drafts.mjs';
import { visibleWindows } from './support/dialogs.mjs';
import { geometry, netState, startWindowManager, wmState, xdo } from './support/window-manager.mjs';
import { waitFor } from '../../support/wait.mjs';

const MIN = { width: 980, height: 640 };

let wm;
let app;
let id;
before(async () => {
  wm = await startWindowManager();
  // In English, for the window buttons' names.
  app = await launchWith([draft()]);
  [id] = app.windows();
  await waitFor(() => wmState(id) === 'Normal', { timeout: 20000 });
});
after(async () => {
  await app?.stop();
  await wm?.stop();
});

/** Waits until `check(geometry)` holds; on time-out, says what the geometry last was. */
async function untilGeometry(check, what, timeout = 20000) {
  let last;
  try {
    await waitFor(() => check((last = geometry(id))), { timeout });
  } catch {
    assert.fail(`${what}: the window stayed at ${JSON.stringify(last)}`);
  }
  return last;
}

/**
 * Presses at `from`, moves to `to` and releases, as a hand would. The window manager takes the pointer over only once
 * the program's request reaches it, so the pointer keeps moving to `to` until `done(geometry)` holds, and only then
 * lets go: a release before the take-over would leave the resize running.
 */
async function drag(from, to, done, what) {
  xdo('mousemove', from.x, from.y);
  xdo('mousedown', 1);
  try {
    await untilGeometry((g) => {
      xdo('mousemove', to.x - 1, to.y - 1);
      xdo('mousemove', to.x, to.y);
      return done(g);
    }, what);
  } finally {
    xdo('mouseup', 1);
  }
  return untilGeometry(done, `${what}, after release`);
}

/** The centre of the element `selector` on the screen. */
async function onScreen(selector) {
  const rect = await app.driver.executeScript(
    'const r = document.querySelector(arguments[0]).getBoundingClientRect(); return { x: r.x + r.width / 2, y: r.y + r.height / 2 };',
    selector);
  const g = geometry(id);
  return { x: Math.round(g.x + rect.x), y: Math.round(g.y + rect.y) };
}

const maximised = () => ['MAXIMIZED_VERT', 'MAXIMIZED_HORZ'].every((s) => netState(id).includes(s));
const screen = () => {
  const [width, height] = xdo('getdisplaygeometry').split(/\s+/).map(Number);
  return { width, height };
};

test('the bottom-right corner and the left edge resize the window, never below its minimum size', async () => {
  const start = geometry(id);
  assert.equal(maximised(), false);
  await app.screenshot('window-before-resize');

  const corner = { x: start.x + start.width - 3, y: start.y + start.height - 3 };
  const grown = await drag(corner, { x: corner.x + 120, y: corner.y + 70 },
    (g) => g.width === start.width + 120 && g.height === start.height + 70, 'the bottom-right corner dragged out');
  assert.deepEqual({ x: grown.x, y: grown.y }, { x: start.x, y: start.y }, 'the top-left corner stays put');

  const edge = { x: grown.x + 2, y: grown.y + Math.round(grown.height / 2) };
  const wider = await drag(edge, { x: edge.x - 100, y: edge.y + 40 },
    (g) => g.width === grown.width + 100 && g.x === grown.x - 100, 'the left edge dragged out');
  assert.deepEqual({ y: wider.y, height: wider.height }, { y: grown.y, height: grown.height }, 'a side resizes one way only');
  // The page follows the window.
  await waitFor(() => app.driver.executeScript('return innerWidth === arguments[0] && innerHeight === arguments[1]', wider.width, wider.height));
  await app.screenshot('window-after-resize');

  const far = { x: wider.x + wider.width - 3, y: wider.y + wider.height - 3 };
  await drag(far, { x: far.x - 900, y: far.y - 700 },
    (g) => g.width === MIN.width && g.height === MIN.height, 'the bottom-right corner dragged far in');
});

test('Maximise maximises and restores; Minimise minimises; the window comes back', async () => {
  const restored = geometry(id);
  const button = await onScreen('.titlebar button[aria-label="Maximise"]');
  xdo('mousemove', button.x, button.y, 'click', 1);
  await waitFor(maximised, { timeout: 20000 });
  await untilGeometry((g) => g.width === screen().width && g.height === screen().height, 'maximised');
  // The button sits at the screen's corner now, with no resize handle over it, and says what it does now.
  await waitFor(() => app.driver.executeScript('return !!document.querySelector(\'.titlebar button[aria-label="Restore"][title="Restore"]\')'),
    { what: 'the Maximise button called Restore' });
  const again = await onScreen('.titlebar button[aria-label="Restore"]');
  xdo('mousemove', again.x, again.y, 'click', 1);
  await waitFor(() => !maximised(), { timeout: 20000 });
  await untilGeometry((g) => g.width === restored.width && g.height === restored.height, 'restored');
  await waitFor(() => app.driver.executeScript('return !!document.querySelector(\'.titlebar button[aria-label="Maximise"][title="Maximise"]\')'),
    { what: 'the button called Maximise again' });

  const minimise = await onScreen('.titlebar button[aria-label="Minimise"]');
  xdo('mousemove', minimise.x, minimise.y, 'click', 1);
  await waitFor(() => wmState(id) === 'Iconic' && netState(id).includes('HIDDEN'), { timeout: 20000 });
  xdo('windowactivate', id);
  await waitFor(() => wmState(id) === 'Normal' && !netState(id).includes('HIDDEN'), { timeout: 20000 });
});

test('a double click on the title bar maximises the window and a second one restores it', async () => {
  const restored = geometry(id);
  const doubleClick = async () => {
    // Between the sidebar and the window buttons: bare title bar.
    const bar = await onScreen('.titlebar');
    xdo('mousemove', bar.x, bar.y, 'click', '--repeat', 2, '--delay', 80, 1);
  };
  await doubleClick();
  await waitFor(maximised, { timeout: 20000 });
  await doubleClick();
  await waitFor(() => !maximised(), { timeout: 20000 });
  await untilGeometry((g) => g.width === restored.width && g.height === restored.height, 'restored by a double click');
});

/** The text of the tooltip the page shows now, or null. */
const tooltip = () => app.driver.executeScript("return document.querySelector('.tooltip')?.textContent ?? null");
/** Windows of the program besides its own: the engine's tooltip is one. */
const otherWindows = () => visibleWindows(app.pid).filter((w) => w !== id);

/** Rests the pointer on `selector` until its tooltip says `text`; only the page's own, never a window of its own. */
async function hover(selector, text) {
  const at = await onScreen(selector);
  xdo('mousemove', at.x - 2, at.y);
  await waitFor(async () => {
    xdo('mousemove', at.x, at.y);
    return (await tooltip()) === text;
  }, { what: `the tooltip "${text}"` });
  assert.deepEqual(otherWindows(), [], 'a tooltip window of the engine beside the page’s own');
}

test('a tooltip goes with its control: Maximise when the window is maximised, Home when the screen is left', async () => {
  await hover('.titlebar button[aria-label="Maximise"]', 'Maximise');
  xdo('click', 1);
  await waitFor(maximised, { timeout: 20000 });
  // The pointer rests mid-screen now, over whatever the page shows there.
  await waitFor(async () => (await tooltip()) !== 'Maximise', { what: 'the Maximise tooltip gone' });
  await hover('.titlebar button[aria-label="Restore"]', 'Restore');
  await app.screenshot('window-restore-tooltip');
  xdo('click', 1);
  await waitFor(() => !maximised(), { timeout: 20000 });
  await waitFor(async () => (await tooltip()) !== 'Restore', { what: 'the Restore tooltip gone' });

  await openDraft(app.driver, 'Belonging');
  await hover('.editor-back', 'Home');
  xdo('click', 1);
  await waitFor(() => app.driver.executeScript("return !!document.querySelector('.home-page')"), { what: 'the home screen' });
  await waitFor(async () => (await tooltip()) === null, { what: 'the Home tooltip gone with its button' });
  assert.deepEqual(otherWindows(), [], 'a tooltip window left on screen');
});
