import type { CentreAnswer, CentreOptions } from './types';

export const CENTRE_TIMEOUT_MS = 40_000;

/** The same exchange the host performs, made directly by the browser (preview only). */
export async function previewCentre(
  method: string,
  url: string,
  options: CentreOptions = {},
  fetcher: typeof fetch = fetch,
): Promise<CentreAnswer> {
  const headers: Record<string, string> = { Accept: 'application/json' };
  if (options.token) headers.Authorization = `Bearer ${options.token}`;
  if (options.idempotency) headers['Idempotency-Key'] = options.idempotency;
  const hasBody = options.body !== undefined && options.body !== null;
  if (hasBody) headers['Content-Type'] = 'application/json';

  const controller = new AbortController();
  let timedOut = false;
  const timer = setTimeout(() => {
    timedOut = true;
    controller.abort();
  }, CENTRE_TIMEOUT_MS);
  try {
    const response = await fetcher(url, {
      method,
      headers,
      body: hasBody ? JSON.stringify(options.body) : null,
      signal: controller.signal,
    });
    const text = await response.text();
    return { status: response.status, body: parseBody(text) };
  } catch {
    throw timedOut ? 'timeout' : 'network';
  } finally {
    clearTimeout(timer);
  }
}

function parseBody(text: string): unknown {
  if (!text) return null;
  try {
    return JSON.parse(text) as unknown;
  } catch {
    return null;
  }
}
