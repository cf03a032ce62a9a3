// The accessibility bus of the test's D-Bus session, and a listener on it that records what a screen reader
// would be told (see atspi-monitor.py). The bus must run before the program starts: GTK looks for it once.
import { spawn } from 'node:child_process';
import { createInterface } from 'node:readline';
import { join } from 'node:path';
import { waitFor } from '../../../support/wait.mjs';

const LAUNCHER = '/usr/libexec/at-spi-bus-launcher';

export async function startAccessibilityBus() {
  const launcher = spawn(LAUNCHER, ['--launch-immediately'], { stdio: 'ignore', detached: true });
  const monitor = spawn('/usr/bin/python3', [join(import.meta.dirname, 'atspi-monitor.py')], { stdio: ['pipe', 'pipe', 'inherit'] });
  const events = [];
  createInterface({ input: monitor.stdout }).on('line', (line) => {
    try {
      events.push(JSON.parse(line));
    } catch { /* not one of ours */ }
  });
  await waitFor(() => events.some((e) => e.kind === 'ready'), { timeout: 20000, what: 'the accessibility listener' });
  // On a time-out, what was heard instead.
  const heard = (mark) => events.slice(mark).slice(-12).map((e) => JSON.stringify(e)).join('\n  ');
  const until = (check, what, mark, timeout) =>
    waitFor(check, { timeout, what }).catch((error) => {
      throw new Error(`${error.message}; heard instead:\n  ${heard(mark)}`);
    });
  return {
    events,
    /** The count so far, to look only at what comes after an action. */
    mark: () => events.length,
    since: (mark, kind) => events.slice(mark).filter((e) => !kind || e.kind === kind),
    /**
     * The first announcement after `mark` whose text matches, of the page (`politeness` "polite" or "assertive")
     * or, with `politeness` "window", of the window's notification, which is what Orca 43 reads.
     */
    announced: (mark, pattern, what = String(pattern), politeness = null) =>
      until(() => events.slice(mark).find((e) => e.kind === 'announce' && pattern.test(e.text) && (!politeness || e.politeness === politeness)),
        `announcement ${what}`, mark, 30000),
    /** The first focus event after `mark` that `test` accepts. */
    focused: (mark, test, what = 'a focus event') =>
      until(() => events.slice(mark).find((e) => e.kind === 'focus' && test(e)), what, mark, 20000),
    /** Every object of the page that says something, read off the bus now (see atspi-monitor.py). */
    async tree() {
      const mark = events.length;
      monitor.stdin.write('tree\n');
      await until(() => events.slice(mark).some((e) => e.kind === 'ack' && e.command === 'tree'), 'the page read off the bus', mark, 30000);
      return events.slice(mark).find((e) => e.kind === 'tree').items;
    },
    async stop() {
      monitor.kill();
      // The launcher and the bus daemon it started share its process group.
      try { process.kill(-launcher.pid, 'SIGTERM'); } catch { /* gone */ }
    },
  };
}
