// The program under faults: killed while typing, libraries damaged on disk,
// a full disk and a read-only data directory, hostile manuscripts.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { By, Key } from 'selenium-webdriver';
import { expectEventually, waitFor } from '../../support/wait.mjs';
import { chooseEnglish, first, makeHome, startApp } from '../../support/desktop.mjs';

const LIBRARY = 'writer-library.json';

function draft(id, title, content) {
  const now = Date.now();
  return {
    id, title, exam: 'ielts_academic', task: 'task2', prompt: 'A question.', content, notes: '', target: 250,
    timerMinutes: 0, timeSpent: 0, createdAt: now, updatedAt: now, assessments: [], pending: null,
  };
}
const libraryText = (documents) => JSON.stringify({ format: 'writer.library', version: 2, activity: {}, documents });

function seed(home, text) {
  mkdirSync(home.data, { recursive: true });
  writeFileSync(join(home.data, LIBRARY), text);
}

const storedLibrary = (home) => JSON.parse(readFileSync(join(home.data, LIBRARY), 'utf8'));
const plainText = (html) =>
  html.replace(/<\/p><p[^>]*>/g, '\n\n').replace(/<[^>]+>/g, '').replace(/&nbsp;|\u00a0/g, ' ');

async function launch(t, home, args = []) {
  const app = await startApp({ home, args });
  t.after(() => app.stop());
  await waitFor(() => app.windows().length > 0, { timeout: 20000 });
  await waitFor(() => app.driver.executeScript("return !document.getElementById('splash')"), { timeout: 20000 });
  return app;
}

// Opens the draft titled `title` from the home screen and puts the caret at its end.
async function openAtEnd(app, title) {
  const { driver } = app;
  await (await first(driver, By.xpath(`//button[contains(@class, 'list-row')][.//*[text()='${title}']]`))).click();
  await first(driver, By.css('.manuscript p'));
  await driver.executeScript(
    `const page = document.querySelector('.manuscript');
     page.focus();
     const range = document.createRange();
     range.selectNodeContents(page.lastElementChild);
     range.collapse(false);
     getSelection().removeAllRanges();
     getSelection().addRange(range);`);
}

const typeText = (driver, text) => driver.actions().sendKeys(text).perform();

test('killed at random moments while typing: the library always reads, holds a state the page had, and temporaries never pile up', async (t) => {
  const home = makeHome('lumora-kill-');
  seed(home, libraryText([draft('d1', 'Typing', '<p>Start.</p>')]));
  const temporaries = () => readdirSync(home.data).filter((name) => name.endsWith('.tmp'));
  const words = 'the quick brown fox jumps over a lazy dog and keeps on writing'.split(' ');
  let saves = 0;
  // The input: a student's uneven pauses between words, and a kill at a random moment of the typing.
  const pauseBetweenWords = () => new Promise((r) => setTimeout(r, Math.random() * 700));
  const typeUntilKilled = () => new Promise((r) => setTimeout(r, 800 + Math.random() * 3500));
  for (let round = 0; round < 20; round++) {
    const before = plainText(storedLibrary(home).documents[0].content);
    const app = await startApp({ home });
    try {
      await waitFor(() => app.windows().length > 0, { timeout: 20000 });
      await waitFor(() => app.driver.executeScript("return !document.getElementById('splash')"), { timeout: 20000 });
      await openAtEnd(app, 'Typing');
      let typed = '';
      const typing = (async () => {
        for (;;) {
          const chunk = ` ${words[(round * 7 + typed.length) % words.length]}`;
          typed += chunk; // counted before it is sent: a kill may cut a chunk short
          await typeText(app.driver, chunk);
          await pauseBetweenWords();
        }
      })().catch(() => {});
      await typeUntilKilled();
      process.kill(app.pid, 'SIGKILL');
      await typing;
      const after = plainText(storedLibrary(home).documents[0].content);
      assert.ok(after.startsWith(before), `round ${round}: nothing saved before was lost`);
      assert.ok((before + typed).startsWith(after), `round ${round}: the file holds a state the page had: ${JSON.stringify(after)}`);
      if (after !== before) saves++;
      assert.ok(temporaries().length <= 1, `round ${round}: temporaries ${temporaries()}`);
    } finally {
      await app.stop();
    }
  }
  assert.ok(saves > 0, 'some rounds saved before the kill');
  // The next start removes what the last killed save left.
  const app = await launch(t, home);
  await first(app.driver, By.css('.list-row'));
  assert.deepEqual(temporaries(), []);
});

test('damaged libraries: the program starts, keeps every readable draft, and sets the unreadable text aside', async (t) => {
  const good = draft('g1', 'Good draft', '<p>Kept words.</p>');
  const cases = [
    { name: 'cut short', bytes: Buffer.from(libraryText([good]).slice(0, 60)), keptAside: true, titles: [] },
    { name: 'invalid UTF-8', bytes: Buffer.concat([Buffer.from('{"documents":[{"id":"a","content":"'), Buffer.from([0xff, 0xfe]), Buffer.from('"}]}')]), keptAside: true, titles: [] },
    { name: 'first version', bytes: Buffer.from(JSON.stringify([{ id: 'v1', title: 'Old letter', content: '<p>Dear Sir</p>', type: 'IELTS General Task 1' }])), keptAside: false, titles: ['Old letter'] },
    {
      name: 'broken documents and assessments',
      bytes: Buffer.from(JSON.stringify({
        format: 'writer.library', version: 2, activity: [],
        documents: [good, { id: 'no-content' }, 'text', null,
          { ...draft('g2', 'Second draft', '<p>More.</p>'), assessments: [{ result: {} }, { id: 'a1', result: { overall: 'x', issues: 'none' } }, 7] }],
      })),
      keptAside: false,
      titles: ['Good draft', 'Second draft'],
    },
  ];
  for (const c of cases) {
    const home = makeHome('lumora-damaged-');
    mkdirSync(home.data, { recursive: true });
    writeFileSync(join(home.data, LIBRARY), c.bytes);
    const app = await startApp({ home });
    try {
      await waitFor(() => app.windows().length > 0, { timeout: 20000 });
      await waitFor(() => app.driver.executeScript("return !document.getElementById('splash')"), { timeout: 20000 });
      await chooseEnglish(app.driver);
      const aside = () => readdirSync(home.data).filter((name) => name.startsWith('writer-library.unreadable-'));
      if (c.keptAside) {
        const [copy] = await waitFor(() => aside().length && aside());
        assert.deepEqual(readFileSync(join(home.data, copy)), c.bytes, `${c.name}: the copy holds the bytes`);
        // Read afresh each time: the switch to English draws the frame, and the banner in it, anew.
        await expectEventually(() => app.driver.executeScript("return document.querySelector('.notice-banner')?.textContent ?? ''"),
          (text) => assert.ok(text.includes(copy), `${c.name}: the student is told where the copy is`));
      } else {
        assert.deepEqual(aside(), [], c.name);
      }
      await (await first(app.driver, By.xpath("//button[starts-with(normalize-space(), 'Drafts')]"))).click();
      await first(app.driver, By.xpath("//h1[normalize-space()='Drafts']"));
      const titles = async () => (await app.driver.executeScript("return [...document.querySelectorAll('.draft-title')].map((e) => e.textContent)")).sort();
      await expectEventually(titles, [...c.titles].sort(), { message: c.name });
      await app.screenshot(`reliability-library-${c.name.replace(/\W+/g, '-')}`);
    } finally {
      await app.stop();
    }
  }
});

// A small tmpfs as the data directory: filled up, then made read-only.
function mountSmallDisk(dir) {
  mkdirSync(dir, { recursive: true });
  try {
    execFileSync('mount', ['-t', 'tmpfs', '-o', 'size=1m', 'tmpfs', dir], { stdio: 'ignore' });
    return true;
  } catch {
    return false;
  }
}

test('a full disk and a read-only data directory: "Not saved", the text stays, the next save after recovery lands', async (t) => {
  const home = makeHome('lumora-disk-');
  if (!mountSmallDisk(home.data)) {
    t.skip('mounting a tmpfs needs root');
    return;
  }
  t.after(() => {
    for (let i = 0; i < 2; i++) try { execFileSync('umount', ['-l', home.data], { stdio: 'ignore' }); } catch { /* already gone */ }
  });
  seed(home, libraryText([draft('d1', 'On a small disk', '<p>Alpha.</p>')]));
  const app = await launch(t, home);
  await chooseEnglish(app.driver);
  await openAtEnd(app, 'On a small disk');
  const { driver } = app;
  const onDisk = () => plainText(storedLibrary(home).documents[0].content);
  const indicator = () => driver.executeScript("return document.querySelector('.save-indicator')?.textContent ?? ''");

  await typeText(driver, ' Bravo.');
  await waitFor(() => onDisk() === 'Alpha. Bravo.');

  // Full: every byte left taken by a filler file.
  const filler = join(home.data, 'filler');
  try { execFileSync('dd', ['if=/dev/zero', `of=${filler}`, 'bs=4k'], { stdio: 'ignore' }); } catch { /* ENOSPC ends it */ }
  await typeText(driver, ' Charlie.');
  await waitFor(async () => (await indicator()).includes('Not saved'), { timeout: 15000 });
  await app.screenshot('reliability-disk-full');
  assert.equal(onDisk(), 'Alpha. Bravo.', 'the file on disk is whole');
  assert.equal(plainText(await driver.executeScript("return document.querySelector('.manuscript').innerHTML")), 'Alpha. Bravo. Charlie.');
  assert.deepEqual(readdirSync(home.data).filter((name) => name.endsWith('.tmp')), [], 'no half-written temporary holds the space');

  rmSync(filler);
  await typeText(driver, ' Delta.');
  await waitFor(() => onDisk() === 'Alpha. Bravo. Charlie. Delta.', { timeout: 15000 });
  await waitFor(async () => !(await indicator()).includes('Not saved'));

  // Read-only.
  // A read-only bind mount over the folder: the program's open files stay as they are.
  execFileSync('mount', ['--bind', home.data, home.data]);
  execFileSync('mount', ['-o', 'remount,bind,ro', home.data]);
  await typeText(driver, ' Echo.');
  await waitFor(async () => (await indicator()).includes('Not saved'), { timeout: 15000 });
  assert.equal(onDisk(), 'Alpha. Bravo. Charlie. Delta.');
  execFileSync('umount', ['-l', home.data]);
  await typeText(driver, ' Foxtrot.');
  await waitFor(() => onDisk() === 'Alpha. Bravo. Charlie. Delta. Echo. Foxtrot.', { timeout: 15000 });
  assert.ok(!existsSync(filler));
});

const RECORD_NOTICES = `
  window.__notices = [];
  const note = (el) => window.__notices.push({
    text: el.textContent,
    underSplash: !!document.querySelector('#splash:not(.out)'),
  });
  document.querySelectorAll('.toast').forEach(note);
  new MutationObserver((changes) => {
    for (const change of changes) for (const node of change.addedNodes) {
      if (node.nodeType !== 1) continue;
      if (node.matches('.toast')) note(node);
      node.querySelectorAll('.toast').forEach(note);
    }
  }).observe(document.documentElement, { childList: true, subtree: true });`;

test('hostile manuscripts named at start are cleaned or refused, never run, never a crash', async (t) => {
  const files = makeHome('lumora-hostile-files-');
  const manuscript = (content) => JSON.stringify({ format: 'writer.manuscript', version: 2, document: { ...draft('x', 'Hostile', content) } });
  const deep = (n) => '['.repeat(n) + ']'.repeat(n);
  const cases = [
    {
      name: 'scripts and handlers',
      bytes: Buffer.from(manuscript(
        '<p>Safe words</p><script>window.__pwned = 1</script><p onclick="window.__pwned = 2">Click<img src="x" onerror="window.__pwned = 3"></p>' +
        '<p><a href="javascript:window.__pwned = 4">link</a><svg onload="window.__pwned = 5"></svg><iframe src="javascript:parent.__pwned = 6"></iframe></p>')),
      opens: true,
    },
    { name: 'too large', bytes: Buffer.alloc(26214401, 0x20), opens: false },
    { name: 'invalid UTF-8', bytes: Buffer.concat([Buffer.from(manuscript('<p>x</p>').slice(0, 40)), Buffer.from([0xc3, 0x28, 0xff])]), opens: false },
    { name: 'deep JSON', bytes: Buffer.from(deep(200000)), opens: false },
    { name: 'deep HTML', bytes: Buffer.from(manuscript('<div>'.repeat(20000) + 'Deep words' + '</div>'.repeat(20000))), opens: true },
  ];
  for (const c of cases) {
    const path = join(files.documents, `${c.name.replace(/\W+/g, '-')}.writer`);
    writeFileSync(path, c.bytes);
    const home = makeHome('lumora-hostile-');
    const app = await startApp({ home, args: [path] });
    try {
      await waitFor(() => app.windows().length > 0, { timeout: 20000 });
      // A notice lives a few seconds; on a busy machine a poll can miss it, so every notice is recorded as it comes,
      // with whether the splash still covered the page.
      await app.driver.executeScript(RECORD_NOTICES);
      await waitFor(() => app.driver.executeScript("return !document.getElementById('splash')"), { timeout: 20000 });
      if (c.opens) {
        const html = await waitFor(() => app.driver.executeScript("return document.querySelector('.manuscript')?.innerHTML"), { timeout: 20000 });
        assert.doesNotMatch(html, /<script|<iframe|<svg|\son\w+=|javascript:/i, c.name);
        const saved = await waitFor(() => {
          try { return storedLibrary(home).documents.find((d) => d.title === 'Hostile'); } catch { return null; }
        }, { timeout: 15000 });
        assert.doesNotMatch(saved.content, /<script|<iframe|<svg|\son\w+=|javascript:/i, c.name);
      } else {
        const notices = await waitFor(async () => {
          const seen = await app.driver.executeScript('return window.__notices');
          return seen.length ? seen : null;
        }, { timeout: 20000 });
        assert.equal(notices[0].underSplash, false, `${c.name}: the refusal is not hidden by the splash`);
        const docs = existsSync(join(home.data, LIBRARY)) ? storedLibrary(home).documents : [];
        assert.deepEqual(docs, [], `${c.name}: nothing was added`);
      }
      // Whatever the file could have started has had its turn once the page and its images have loaded and a frame
      // has passed; then look for its traces.
      await waitFor(() => app.driver.executeScript("return document.readyState === 'complete' && [...document.images].every((img) => img.complete)"),
        { what: 'loading to end' });
      await app.driver.executeAsyncScript('const done = arguments[0]; requestAnimationFrame(() => setTimeout(done, 0));');
      assert.equal(await app.driver.executeScript('return window.__pwned ?? null'), null, c.name);
      assert.ok(!app.exited(), `${c.name}: the program is still running`);
      await app.screenshot(`reliability-hostile-${c.name.replace(/\W+/g, '-')}`);
    } finally {
      await app.stop();
    }
  }
});
