// Waiting for a state instead of reading it once. After a click, a key or an answer the page gets there in its
// own time (a frame, a timer, a message from the host), and on a busy machine that time grows: tests poll until
// the state holds, with a time-out far above what a healthy run needs.
import assert from 'node:assert/strict';

const DEFAULT_TIMEOUT = 20000;
const pause = (ms) => new Promise((done) => setTimeout(done, ms));

/** Polls `check` until it gives a truthy value, and hands that value back. */
export async function waitFor(check, { timeout = DEFAULT_TIMEOUT, step = 100, what = 'a condition' } = {}) {
  const end = Date.now() + timeout;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > end) throw new Error(`timed out after ${timeout} ms waiting for ${what}`);
    await pause(step);
  }
}

/**
 * Polls `read` until its value meets `expected`: deeply equal to it, matching it when it is a RegExp, or passing
 * it when it is a function that asserts. Hands the value back; on time-out throws the last failed assertion, so the
 * message shows the value last seen.
 */
export async function expectEventually(read, expected, { timeout = DEFAULT_TIMEOUT, step = 100, message } = {}) {
  const check =
    typeof expected === 'function'
      ? expected
      : expected instanceof RegExp
        ? (value) => assert.match(value, expected, message)
        : (value) => assert.deepEqual(value, expected, message);
  const end = Date.now() + timeout;
  for (;;) {
    const value = await read();
    try {
      await check(value);
      return value;
    } catch (error) {
      if (!(error instanceof assert.AssertionError) || Date.now() > end) throw error;
    }
    await pause(step);
  }
}
