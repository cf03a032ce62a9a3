const LOOPBACK_NAMES = new Set(['localhost', '127.0.0.1', '[::1]']);

/** `hostname` as the URL parser gives it (lower case, IPv6 in brackets). */
export function isLoopbackHost(hostname: string): boolean {
  return LOOPBACK_NAMES.has(hostname) || hostname.endsWith('.localhost');
}

// A loopback host at the very start of an address without a scheme, then a port, a path or nothing.
const LOOPBACK_START = /^(?:localhost|127\.0\.0\.1|\[::1\]|[^/:?#\s]+\.localhost)(?::\d*)?(?:\/|$)/i;
const HAS_SCHEME = /^[a-z][a-z0-9+.-]*:\/\//i;

export type AddressProblem = 'bad_url' | 'insecure_url';

/** Turns an address written by a person into a base address, or says why it cannot be one. */
export function readCentreAddress(written: string): { base: string } | { problem: AddressProblem } | null {
  const address = written.trim();
  if (!address) return null;
  const withScheme = HAS_SCHEME.test(address)
    ? address
    : `${LOOPBACK_START.test(address) ? 'http' : 'https'}://${address}`;
  let url: URL;
  try {
    url = new URL(withScheme);
  } catch {
    return { problem: 'bad_url' };
  }
  if (url.protocol !== 'http:' && url.protocol !== 'https:') return { problem: 'bad_url' };
  if (!url.host) return { problem: 'bad_url' };
  if (url.protocol === 'http:' && !isLoopbackHost(url.hostname)) return { problem: 'insecure_url' };
  let path = url.pathname.replace(/\/+$/, '');
  if (!path.endsWith('/api/v1')) path += '/api/v1';
  return { base: `${url.protocol}//${url.host}${path}/` };
}

/** The centre base address for an address written by a person: https, or http on a loopback host, ending in /api/v1/. */
export function centreBase(written: string): string | null {
  const read = readCentreAddress(written);
  return read && 'base' in read ? read.base : null;
}
