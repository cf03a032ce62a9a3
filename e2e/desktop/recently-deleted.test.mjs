// Deleted drafts in the desktop program, with the real X pointer and keyboard: a deleted draft waits in Recently
// deleted (and in the library file) until it is restored, deleted for good or 30 days have passed; the notice's Undo
// still puts it straight back. The palette opens the list, and the drafts' sort menu opens from its text.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { By } from 'selenium-webdriver';
import { makeHome, first } from '../../support/desktop.mjs';
import { expectEventually, waitFor } from '../../support/wait.mjs';
import { mkdirSync, writeFileSync } from 'node:fs';
import { draft, launchWith, libraryPath, openDraft, settled, storedLibrary } from './support/drafts.mjs';
import { focusWindow, geometry, xdo } from './support/window-manager.mjs';

const DAY = 86_400_000;

/** A real pointer press on the middle of the element `locator` finds. */
async function clickOn(app, locator) {
  const [id] = app.windows();
  const element = await first(app.driver, locator);
  const box = await app.driver.executeScript(
    'arguments[0].scrollIntoView({ block: "nearest" }); const r = arguments[0].getBoundingClientRect(); return { x: r.x + r.width / 2, y: r.y + r.height / 2 };',
    element,
  );
  const at = geometry(id);
  await focusWindow(id);
  xdo('mousemove', '--sync', Math.round(at.x + box.x), Math.round(at.y + box.y));
  xdo('click', '1');
}

async function keys(app, ...names) {
  await focusWindow(app.windows()[0]);
  for (const name of names) xdo('key', '--clearmodifiers', name);
}

const listed = (driver) => driver.executeScript("return [...document.querySelectorAll('.draft-row .draft-title')].map((el) => el.textContent)");
const waiting = (driver) => driver.executeScript("return [...document.querySelectorAll('.deleted-row .draft-title')].map((el) => el.textContent)");
const storedDeleted = (home) => (storedLibrary(home).deleted ?? []).map((entry) => entry.document.title);
const navItem = (label) => By.xpath(`//nav//button[contains(@class, 'nav-item')][.//*[normalize-space()=${JSON.stringify(label)}]]`);

async function deleteFromRow(app, title) {
  await clickOn(app, By.xpath(`//li[contains(@class, 'draft-row')][.//*[text()=${JSON.stringify(title)}]]//button[contains(@class, 'menu-button')]`));
  await clickOn(app, By.xpath("//*[@role='menuitem'][normalize-space()='Delete']"));
}

for (const theme of ['light', 'dark']) test(`a deleted draft waits in Recently deleted until it is restored or deleted for good (${theme} theme)`, async (t) => {
  const now = Date.now();
  const documents = [
    draft({ id: 'keep', title: 'Kept essay', updatedAt: now }),
    draft({ id: 'gone', title: 'Deleted essay', updatedAt: now - 1000 }),
  ];
  let app = await launchWith(documents);
  t.after(() => app.stop());
  let { driver } = app;
  const themeShown = () => driver.executeScript('return document.documentElement.dataset.theme');
  if ((await themeShown()) !== theme) await clickOn(app, By.css(`button[aria-label="${theme === 'dark' ? 'Dark theme' : 'Light theme'}"]`));
  await waitFor(async () => (await themeShown()) === theme, { what: `the ${theme} theme` });
  await clickOn(app, navItem('Drafts'));
  await first(driver, By.css('.drafts-page'));
  await expectEventually(() => listed(driver), ['Kept essay', 'Deleted essay']);

  // The notice's Undo puts it straight back, in its place.
  await deleteFromRow(app, 'Deleted essay');
  await expectEventually(() => listed(driver), ['Kept essay']);
  await clickOn(app, By.xpath("//*[contains(@class, 'toast')]//button[normalize-space()='Undo']"));
  await expectEventually(() => listed(driver), ['Kept essay', 'Deleted essay']);
  await expectEventually(() => driver.executeScript("return !!document.querySelector('.recently-deleted')"), false);

  await deleteFromRow(app, 'Deleted essay');
  await clickOn(app, By.css('.recently-deleted-toggle'));
  await expectEventually(() => waiting(driver), ['Deleted essay']);
  await expectEventually(() => storedDeleted(app.home), ['Deleted essay']);
  await settled(driver);
  await app.screenshot(`recently-deleted-${theme}`);

  // Restored: back in the list, and gone from the file's list.
  await clickOn(app, By.css('button[aria-label="Restore: Deleted essay"]'));
  await expectEventually(() => listed(driver), ['Kept essay', 'Deleted essay']);
  await expectEventually(() => storedDeleted(app.home), []);
  assert.equal('deleted' in storedLibrary(app.home), false);

  // Deleted again, it is still there after a restart, and the palette opens the list with the focus on its heading.
  await deleteFromRow(app, 'Deleted essay');
  await expectEventually(() => storedDeleted(app.home), ['Deleted essay']);
  const home = app.home;
  await app.stop();
  app = await launchWith(null, { home });
  driver = app.driver;
  await keys(app, 'ctrl+k');
  await first(driver, By.css('.modal.palette input'));
  xdo('type', '--delay', '20', 'recently');
  await expectEventually(() => driver.executeScript("return [...document.querySelectorAll('.palette [role=option]')].map((el) => el.textContent.trim())"), ['Recently deleted']);
  xdo('key', 'Return');
  await expectEventually(() => driver.executeScript("return document.activeElement?.classList.contains('recently-deleted-toggle') && document.activeElement.getAttribute('aria-expanded')"), 'true');
  await expectEventually(() => waiting(driver), ['Deleted essay']);
  assert.deepEqual(await listed(driver), ['Kept essay']);

  await clickOn(app, By.css('button[aria-label="Delete for good: Deleted essay"]'));
  await expectEventually(() => waiting(driver), []);
  await expectEventually(() => 'deleted' in storedLibrary(home), false);
  assert.doesNotMatch(JSON.stringify(storedLibrary(home)), /Deleted essay/);
});

test('a draft deleted 30 days ago is gone when the program starts', async (t) => {
  const old = draft({ id: 'old', title: 'Old essay' });
  const recent = draft({ id: 'recent', title: 'Recent essay' });
  const home = makeHome();
  mkdirSync(home.data, { recursive: true });
  writeFileSync(libraryPath(home), JSON.stringify({
    format: 'writer.library', version: 2, documents: [draft({ id: 'keep', title: 'Kept essay' })], activity: {},
    deleted: [{ deletedAt: Date.now() - 30 * DAY - 1000, document: old }, { deletedAt: Date.now() - 29 * DAY, document: recent }],
  }));
  const app = await launchWith(null, { home });
  t.after(() => app.stop());
  const { driver } = app;
  await clickOn(app, navItem('Drafts'));
  await clickOn(app, By.css('.recently-deleted-toggle'));
  await expectEventually(() => waiting(driver), ['Recent essay']);
});

test('the drafts sort menu opens from its text, and the palette turns focus mode on in the editor', async (t) => {
  const app = await launchWith([
    draft({ id: 'b', title: 'Banana', updatedAt: Date.now() }),
    draft({ id: 'a', title: 'Apple', updatedAt: Date.now() - 1000 }),
  ]);
  t.after(() => app.stop());
  const { driver } = app;
  await clickOn(app, navItem('Drafts'));
  await expectEventually(() => listed(driver), ['Banana', 'Apple']);
  await clickOn(app, By.css('.sort .menu-button-text'));
  await first(driver, By.css('.menu-list [role="menuitem"]'));
  await clickOn(app, By.xpath("//*[@role='menuitem'][normalize-space()='Title']"));
  await expectEventually(() => listed(driver), ['Apple', 'Banana']);
  assert.equal(await driver.findElement(By.css('.sort .menu-button-text')).getText(), 'Title');

  await clickOn(app, navItem('Home'));
  await first(driver, By.css('.home-page'));
  await openDraft(driver, 'Banana');
  await keys(app, 'ctrl+k');
  await first(driver, By.css('.modal.palette input'));
  const offered = await driver.executeScript("return [...document.querySelectorAll('.palette [role=option]')].map((el) => el.textContent.trim())");
  for (const text of ['Focus modeCtrl Shift F', 'Print…Ctrl P', 'Recently deleted']) assert.ok(offered.includes(text), `${text} in ${offered}`);
  xdo('type', '--delay', '20', 'focus');
  xdo('key', 'Return');
  await first(driver, By.css('.editor.is-focus'));
});
