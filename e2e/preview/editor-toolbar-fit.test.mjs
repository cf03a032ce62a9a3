// The formatting bar on a narrow stage: what does not fit moves into its More menu, which the keyboard drives
// and whose entries carry the tools' own names and run their commands on the kept selection.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { caretInBlock, draft, openEditor } from './support/editor.mjs';
import { expectEventually } from '../../support/wait.mjs';

const barNames = (page) => page.locator('.toolbar').evaluate((bar) =>
  [...bar.querySelectorAll('button')].map((b) => b.getAttribute('aria-label')));

test('on a narrow stage the bar keeps its most used tools and the More menu holds the rest, by keyboard', async (t) => {
  const doc = draft({ content: '<p>One line to centre.</p>', words: 4, templateId: undefined });
  // The narrowest stage beside both rails: a small window whose small page text still leaves a full line beside
  // the side panel (narrower, the panel opens over the page and the stage widens).
  const { s, page } = await openEditor(t, { doc, viewport: { width: 1040, height: 640 }, prefs: { fontSize: 15 } });
  await expectEventually(() => page.locator('.editor').getAttribute('class'), /\bhas-right\b/);
  const more = page.locator('.toolbar').getByRole('button', { name: 'More' });
  await more.waitFor();
  const onBar = await barNames(page);
  for (const kept of ['Bold', 'Italic', 'Undo', 'Redo']) assert.ok(onBar.includes(kept), `${kept} stays on the bar: ${onBar}`);
  assert.equal(await more.getAttribute('aria-haspopup'), 'menu');

  // The bar ends inside the stage, clear of the side panel.
  const [bar, stage] = await Promise.all(['.toolbar', '.stage'].map((sel) => page.locator(sel).boundingBox()));
  assert.ok(bar.x + bar.width <= stage.x + stage.width, `the bar ends at ${bar.x + bar.width}, the stage at ${stage.x + stage.width}`);

  await caretInBlock(page, 0);
  await more.focus();
  await page.keyboard.press('Enter');
  const menu = page.getByRole('menu', { name: 'More' });
  await menu.waitFor();
  const entries = await menu.getByRole('menuitem').evaluateAll((items) => items.map((i) => i.getAttribute('aria-label')));
  assert.deepEqual([...onBar.filter((n) => n !== 'More'), ...entries].sort(),
    ['Align left', 'Bold', 'Bulleted list', 'Centre', 'Italic', 'Link', 'Numbered list', 'Quotation', 'Redo', 'Strikethrough', 'Underline', 'Undo'],
    'every tool is on the bar or in the menu, once');
  // Escape closes the menu and gives the focus back to its button.
  await page.keyboard.press('Escape');
  await menu.waitFor({ state: 'detached' });
  await expectEventually(() => more.evaluate((b) => document.activeElement === b), true);

  // Arrows reach "Centre", Enter runs it on the paragraph the caret was in.
  await page.keyboard.press('Enter');
  await menu.waitFor();
  const at = entries.indexOf('Centre');
  for (let i = 0; i < at; i++) await page.keyboard.press('ArrowDown');
  await expectEventually(() => page.evaluate(() => document.activeElement?.getAttribute('aria-label')), 'Centre');
  await page.keyboard.press('Enter');
  await expectEventually(() => page.locator('.manuscript p').first().evaluate((p) => p.style.textAlign), 'center');

  // With room again, every tool is back on the bar and the menu is gone.
  await page.setViewportSize({ width: 1920, height: 1080 });
  await more.waitFor({ state: 'detached' });
  assert.equal((await barNames(page)).length, 12);
  assert.deepEqual(s.errors, []);
});
