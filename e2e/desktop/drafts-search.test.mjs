// The drafts search finds a draft by the words of its text, typed on a real X keyboard (xdotool), whichever of the
// apostrophes of Uzbek Latin the student types.
import { test } from 'node:test';
import { By } from 'selenium-webdriver';
import { expectEventually } from '../../support/wait.mjs';
import { asContent } from '../fixtures/drafts.mjs';
import { first } from '../../support/desktop.mjs';
import { draft, launchWith, settled } from './support/drafts.mjs';
import { focusWindow, xdo } from './support/window-manager.mjs';

const listedTitles = (driver) =>
  driver.executeScript("return [...document.querySelectorAll('.draft-list .draft-title')].map((el) => el.textContent)");

async function search(app, input, text) {
  await input.click();
  await focusWindow(app.windows()[0]);
  xdo('key', '--clearmodifiers', 'ctrl+a', 'BackSpace');
  xdo('type', '--delay', '20', text);
}

// Newest first, as the list sorts them by default.
const editedAgo = (minutes) => ({ createdAt: Date.now() - minutes * 60000, updatedAt: Date.now() - minutes * 60000 });

test('the drafts search finds words in a draft\'s text, with any apostrophe', async (t) => {
  const app = await launchWith([
    draft({
      ...editedAgo(1), id: 'd-home', title: 'Where I live', prompt: 'Describe the place where you grew up.',
      content: asContent(['Our <strong>mahalla</strong> is small but friendly.', 'Every evening the neighbours meet.']),
    }),
    draft({
      ...editedAgo(2), id: 'd-uz', title: 'Essay in Uzbek', prompt: 'Write about your neighbours.',
      content: asContent(['Qoʻshnilar har kuni choyxonada uchrashadi.']),
    }),
    draft({ ...editedAgo(3), id: 'd-phones', title: 'Phones', prompt: 'Should phones be banned at school?', content: asContent(['Screens are everywhere.']) }),
  ]);
  t.after(() => app.stop());
  const { driver } = app;

  await (await first(driver, By.xpath("//*[contains(@class, 'nav-item')][.//*[contains(@class, 'nav-badge')]]"))).click();
  const input = await first(driver, By.css('.drafts-tools input[type=search]'));
  await expectEventually(() => listedTitles(driver), ['Where I live', 'Essay in Uzbek', 'Phones']);

  // Neither its title nor its question says mahalla: only its text does.
  await search(app, input, 'mahalla');
  await expectEventually(() => listedTitles(driver), ['Where I live']);
  await settled(driver);
  await app.screenshot('drafts-search-in-text');

  // The tutuq belgisi of the text, typed as the keyboard's apostrophe.
  await search(app, input, "qo'shnilar");
  await expectEventually(() => listedTitles(driver), ['Essay in Uzbek']);

  await search(app, input, 'nothing like this');
  await expectEventually(() => listedTitles(driver), []);
});
