// Reading a request body, with a ceiling so that a runaway client cannot fill the memory.

export const MAX_BODY_BYTES = 1 << 20;

/** {text} on success, {tooLarge: true} past the ceiling; the rest of a too-large body is drained. */
export function readBody(req) {
  return new Promise((resolve, reject) => {
    const chunks = [];
    let size = 0;
    let tooLarge = false;
    req.on('data', (chunk) => {
      size += chunk.length;
      if (size > MAX_BODY_BYTES) tooLarge = true;
      else chunks.push(chunk);
    });
    req.on('end', () => resolve(tooLarge ? { tooLarge } : { text: Buffer.concat(chunks).toString('utf8') }));
    req.on('error', reject);
  });
}

export function parseJson(text) {
  try {
    return { value: JSON.parse(text) };
  } catch {
    return { invalid: true };
  }
}
