// A record of the centre requests received, for people (one line each on standard output) and for
// tests (GET /__sim/log, or a JSON-lines file). The access token is never recorded.
import { appendFileSync } from 'node:fs';

const KEPT = 2000;

export class RequestLog {
  constructor({ quiet = false, file = null, now = Date.now, print = (line) => process.stdout.write(`${line}\n`) } = {}) {
    this.now = now;
    this.quiet = quiet;
    this.file = file;
    this.print = print;
    this.entries = [];
    this.seq = 0;
  }

  begin(fields) {
    this.seq += 1;
    const entry = { seq: this.seq, at: new Date(this.now()).toISOString(), ...fields, status: null, outcome: null };
    this.entries.push(entry);
    if (this.entries.length > KEPT) this.entries.shift();
    return entry;
  }

  /** Closes an entry with the status sent (null when none was) and what happened. */
  end(entry, status, outcome, extra = {}) {
    Object.assign(entry, { status, outcome }, extra);
    if (!this.quiet) this.print(line(entry));
    if (this.file) appendFileSync(this.file, `${JSON.stringify(entry)}\n`);
  }

  list(op) {
    return this.entries.filter((e) => !op || e.op === op);
  }

  clear() {
    this.entries = [];
  }
}

function line(e) {
  const parts = [e.at.slice(11, 23), e.method, e.path, e.status ?? '---', e.op, e.outcome];
  if (e.id !== undefined) parts.push(`id=${e.id}`);
  if (e.client_ref) parts.push(`client_ref=${e.client_ref}`);
  if (e.faults?.length) parts.push(`faults=${e.faults.join('+')}`);
  return parts.join(' ');
}
