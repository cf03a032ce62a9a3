import type { EngineReply, EngineRequest, EngineSettings, Finding } from './protocol';

type Pending = { resolve: (reply: EngineReply) => void };
type Outgoing = EngineRequest extends infer R ? (R extends EngineRequest ? Omit<R, 'id'> : never) : never;

export interface CheckEngine {
  check(settings: EngineSettings, texts: string[]): Promise<Finding[][] | null>;
  /** Ignores the `index`th finding of `text`; the draft's new ignore list, or null when the engine failed. */
  ignore(settings: EngineSettings, text: string, index: number): Promise<string | null>;
}

let engine: CheckEngine | null = null;

/**
 * The one engine of the run: its worker starts with the first editor and stays, since setting the engine up
 * costs seconds and a check of one paragraph milliseconds.
 */
export function checkEngine(): CheckEngine | null {
  if (engine) return engine;
  if (typeof Worker !== 'function') return null;
  const worker = new Worker(new URL('./engine-worker.ts', import.meta.url), { type: 'module', name: 'checks' });
  let next = 1;
  const pending = new Map<number, Pending>();
  worker.onmessage = (event: MessageEvent<EngineReply>) => {
    const waiting = pending.get(event.data.id);
    pending.delete(event.data.id);
    waiting?.resolve(event.data);
  };
  worker.onerror = () => {
    // A worker that cannot start answers nothing: the waiting checks end empty and the editor stays as it is.
    for (const [id, waiting] of pending) waiting.resolve({ id, op: 'failed', reason: 'worker' });
    pending.clear();
  };
  const send = (request: Outgoing): Promise<EngineReply> =>
    new Promise((resolve) => {
      const id = next++;
      pending.set(id, { resolve });
      worker.postMessage({ ...request, id });
    });
  engine = {
    async check(settings, texts) {
      const reply = await send({ op: 'check', settings, texts });
      return reply.op === 'check' ? reply.findings : null;
    },
    async ignore(settings, text, index) {
      const reply = await send({ op: 'ignore', settings, text, index });
      return reply.op === 'ignore' ? reply.ignored : null;
    },
  };
  return engine;
}
