// What the real program keeps to itself: the centre token reaches none of its
// child processes, no core file can be written, a FIFO where centre.json
// belongs does not hold start-up, and a backup that cannot be written is said
// once while the save itself goes through.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { randomBytes } from 'node:crypto';
import { mkdirSync, readdirSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { By } from 'selenium-webdriver';
import { draft, launchWith, openDraft, recordedToasts, recordToasts, settled, storedLibrary, type, waitForToast } from './support/drafts.mjs';
import { waitFor } from '../../support/wait.mjs';
import { first, makeHome } from '../../support/desktop.mjs';

const TOKEN = `tok-${randomBytes(12).toString('hex')}`;
let app;

/** The processes started by `pid`, and theirs, as far down as they go. */
function descendants(pid) {
  const parents = new Map();
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      // The parent id follows the command name, which is in parentheses and may hold spaces.
      const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
      parents.set(Number(entry), Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]));
    } catch {
      // gone meanwhile
    }
  }
  const found = [];
  const queue = [pid];
  while (queue.length > 0) {
    const parent = queue.shift();
    for (const [child, of] of parents) {
      if (of === parent) {
        found.push(child);
        queue.push(child);
      }
    }
  }
  return found;
}

const commandOf = (pid) => readFileSync(`/proc/${pid}/cmdline`, 'utf8').split('\0')[0];

before(async () => {
  const home = makeHome();
  mkdirSync(home.data, { recursive: true });
  // A FIFO where the centre's file belongs: opening it to read would wait for a writer forever.
  execFileSync('mkfifo', ['-m', '600', join(home.data, 'centre.json')]);
  // A file where the backups folder belongs: today's backup cannot be written.
  writeFileSync(join(home.data, 'backups'), 'in the way');
  app = await launchWith([draft({ title: 'Private' })], { home, env: { LUMORA_CENTRE_TOKEN: TOKEN } });
});

after(async () => {
  await app?.stop();
});

test('the program starts with a FIFO where centre.json belongs', () => {
  // launchWith waited for the window and the end of the splash.
  assert.ok(statSync(join(app.home.data, 'centre.json')).isFIFO());
});

test('no child process of the program sees the centre token, and core files are off', async () => {
  const children = await waitFor(() => {
    const found = descendants(app.pid).filter((pid) => /WebKit(Web|Network)Process/.test(commandOf(pid)));
    return found.length >= 2 ? found : null;
  }, { timeout: 30000 });
  for (const pid of descendants(app.pid)) {
    let environ;
    try {
      environ = readFileSync(`/proc/${pid}/environ`, 'utf8');
    } catch {
      continue; // ended meanwhile
    }
    assert.ok(!environ.includes(TOKEN), `${commandOf(pid)} (${pid}) was given the token`);
    assert.ok(!environ.includes('LUMORA_CENTRE_TOKEN='), `${commandOf(pid)} (${pid}) has the variable`);
  }
  assert.ok(children.length >= 2);
  const limits = readFileSync(`/proc/${app.pid}/limits`, 'utf8');
  assert.match(limits, /^Max core file size\s+0\s+0\s/m);
});

test('a backup that cannot be written does not stop the save, and the student is told once', async () => {
  const { driver } = app;
  const NOTICE = 'Today’s backup of your library could not be written. Your drafts are saved; the backup is tried again at the next save.';
  const savedWith = (words) => waitFor(() => {
    const doc = storedLibrary(app.home).documents.find((d) => d.title === 'Private');
    return doc?.content.includes(words) ? doc : null;
  }, { timeout: 30000 });
  await openDraft(driver, 'Private');
  await recordToasts(driver);
  await (await first(driver, By.css('.manuscript p'))).click();
  await type(driver, 'Kept words.');
  await savedWith('Kept words.');
  await waitForToast(driver, NOTICE);
  await settled(driver);
  await app.screenshot('desktop-backup-failed-notice');

  // Each later save still finds no place for the backup; the student is not told again.
  await type(driver, ' More.');
  await savedWith('More.');
  await type(driver, ' And more.');
  await savedWith('And more.');
  const saves = await waitFor(async () => {
    const text = await driver.executeScript("return document.querySelector('.save-indicator')?.textContent ?? ''");
    return text.startsWith('Saved') ? text : null;
  });
  assert.ok(saves);
  assert.deepEqual((await recordedToasts(driver)).filter((t) => t.text === NOTICE), [{ tone: 'error', text: NOTICE }]);
});
