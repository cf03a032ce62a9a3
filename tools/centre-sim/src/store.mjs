// Assessments per student (per access token), found by id, by client_ref or by Idempotency-Key.
import { randomBytes } from 'node:crypto';

export const ID_STYLES = ['text', 'number', 'odd'];

export class Store {
  constructor() {
    // A fresh prefix per run, so an id kept by the app from an earlier run is simply unknown.
    this.run = randomBytes(2).toString('hex');
    this.clear();
  }

  clear() {
    this.jobs = [];
    this.seq = 0;
  }

  nextId(style) {
    this.seq += 1;
    const n = String(this.seq).padStart(4, '0');
    if (style === 'number') return parseInt(this.run, 16) * 10000 + this.seq;
    if (style === 'odd') return `${this.run}/${n} x`;
    return `as_${this.run}${n}`;
  }

  add(job) {
    this.jobs.push(job);
    return job;
  }

  /** A repeat of an earlier request: the same client_ref, or failing that the same Idempotency-Key. */
  findRepeat(owner, clientRef, key) {
    const mine = this.jobs.filter((j) => j.owner === owner);
    return mine.find((j) => j.clientRef === clientRef) ?? (key ? mine.find((j) => j.idempotencyKey === key) : undefined);
  }

  get(owner, id) {
    return this.jobs.find((j) => j.owner === owner && String(j.id) === id);
  }

  /** Newest first. */
  list(owner) {
    return this.jobs.filter((j) => j.owner === owner).reverse();
  }

  countSince(owner, mode, since) {
    return this.jobs.filter((j) => j.owner === owner && j.mode === mode && j.createdAt >= since).length;
  }
}
