// The command palette: its list on the home screen, filtering, keys, and Ctrl K both ways.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { openApp } from './support/shell.mjs';
import { expectEventually } from '../../support/wait.mjs';

const options = (page) => page.getByRole('option').allTextContents();

test('on Home the palette lists seven commands, filters by what is typed and runs the selection', async (t) => {
  const { s, page } = await openApp(t);
  await page.keyboard.press('Control+k');
  const palette = page.getByRole('dialog', { name: 'Commands' });
  await palette.waitFor();
  await expectEventually(() => options(page), [
    'New sessionCtrl N',
    'Open .writer file',
    'Switch light / dark',
    'Go to drafts',
    'Recently deleted',
    'Go home',
    'Open settings',
  ]);
  // The search field has the focus, and the first command is selected.
  await page.waitForFunction(() => document.activeElement?.getAttribute('placeholder') === 'Type a command…');
  await expectEventually(() => page.getByRole('option', { selected: true }).textContent(), 'New sessionCtrl N');

  await page.keyboard.type('DR');
  await expectEventually(() => options(page), ['Go to drafts']);

  await page.keyboard.press('Backspace');
  await page.keyboard.press('Backspace');
  await page.keyboard.type('xyz');
  await page.getByText('No command found').waitFor();
  await page.keyboard.press('Enter');
  assert.equal(await palette.count(), 1, 'Enter with nothing listed runs nothing and keeps the palette');

  await page.keyboard.press('Control+a');
  await page.keyboard.type('go');
  await expectEventually(() => options(page), ['Go to drafts', 'Go home']);
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('ArrowDown');
  await expectEventually(() => page.getByRole('option', { selected: true }).textContent(), 'Go home', { message: 'Arrow Down stops at the last' });
  await page.keyboard.press('ArrowUp');
  await page.keyboard.press('Enter');
  await page.getByRole('heading', { name: 'Drafts', level: 1 }).waitFor();
  await expectEventually(() => palette.count(), 0);
  assert.deepEqual(s.errors, []);
});

test('Ctrl K opens and closes the palette; Escape closes it and the focus comes back', async (t) => {
  const { s, page } = await openApp(t);
  const palette = page.getByRole('dialog', { name: 'Commands' });
  await page.getByRole('button', { name: 'About' }).focus();
  await page.keyboard.press('Control+k');
  await palette.waitFor();
  await page.keyboard.press('Control+k');
  await palette.waitFor({ state: 'detached' });
  await page.keyboard.press('Control+k');
  await palette.waitFor();
  await page.keyboard.press('Escape');
  await palette.waitFor({ state: 'detached' });
  await expectEventually(() => page.evaluate(() => document.activeElement?.textContent), 'About');

  // Ctrl N opens the new-session dialog, the palette's first command does the same after the palette has gone.
  // Chromium keeps Ctrl N for itself (a new window), so the key is handed to the page as the window would see it.
  await page.evaluate(() => window.dispatchEvent(new KeyboardEvent('keydown', { key: 'n', ctrlKey: true, cancelable: true })));
  await page.getByRole('dialog', { name: 'New writing session' }).waitFor();
  await page.keyboard.press('Escape');
  await page.keyboard.press('Control+k');
  await page.getByPlaceholder('Type a command…').waitFor();
  await page.waitForFunction(() => document.activeElement?.getAttribute('placeholder') === 'Type a command…');
  await page.keyboard.press('Enter');
  await page.getByRole('dialog', { name: 'New writing session' }).waitFor();
  await expectEventually(() => palette.count(), 0);
  assert.deepEqual(s.errors, []);
});

test('Ctrl N over the palette closes it first; the new-session dialog then has the keys', async (t) => {
  const { s, page } = await openApp(t);
  const palette = page.getByRole('dialog', { name: 'Commands' });
  const setup = page.getByRole('dialog', { name: 'New writing session' });
  await page.keyboard.press('Control+k');
  await page.waitForFunction(() => document.activeElement?.getAttribute('placeholder') === 'Type a command…');
  await page.keyboard.type('go');
  // Chromium keeps Ctrl N for a new window, so the key is handed to the focused field as the window would see it.
  await page.evaluate(() =>
    document.activeElement.dispatchEvent(
      new KeyboardEvent('keydown', { key: 'n', code: 'KeyN', ctrlKey: true, bubbles: true, cancelable: true }),
    ),
  );
  await setup.waitFor();
  await palette.waitFor({ state: 'detached' });
  await page.waitForFunction(() => document.querySelector('[role="dialog"]')?.contains(document.activeElement));
  assert.equal(await page.getByRole('dialog').count(), 1);

  // Escape now reaches the new-session dialog, the only one open.
  await page.keyboard.press('Escape');
  await setup.waitFor({ state: 'detached' });
  assert.equal(await page.getByRole('dialog').count(), 0);
  assert.deepEqual(s.errors, []);
});
