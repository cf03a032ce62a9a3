// The grammar engine's own worker: a module from the app's origin running the checks, so that the engine's set-up
// and checks never hold up the page.
import { createChecker } from './checker';
import type { EngineReply, EngineRequest } from './protocol';

// The worker's global scope, as far as this file uses it (the DOM library's types describe a window).
const scope = self as unknown as {
  onmessage: ((event: MessageEvent<EngineRequest>) => void) | null;
  postMessage(reply: EngineReply): void;
};

const checker = createChecker();

// One request at a time, in order: a check never sees settings half applied.
let queue: Promise<void> = Promise.resolve();

scope.onmessage = (event) => {
  const request = event.data;
  queue = queue.then(async () => {
    let reply: EngineReply;
    try {
      reply =
        request.op === 'check'
          ? { id: request.id, op: 'check', findings: await checker.check(request.settings, request.texts) }
          : { id: request.id, op: 'ignore', ignored: await checker.ignore(request.settings, request.text, request.index) };
    } catch (error) {
      reply = { id: request.id, op: 'failed', reason: String(error) };
    }
    scope.postMessage(reply);
  });
};
