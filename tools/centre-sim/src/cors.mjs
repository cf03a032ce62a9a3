// Browser preview calls the centre with fetch from a page on a loopback dev server, so that
// origin (and any named with --allow-origin) may read the answers; other sites may not.

const LOOPBACK_ORIGIN = /^https?:\/\/(?:localhost|127\.0\.0\.1|\[::1\]|[a-z0-9-]+(?:\.[a-z0-9-]+)*\.localhost)(?::\d+)?$/i;
const ALLOWED_HEADERS = 'Authorization, Content-Type, Idempotency-Key, Accept, X-Sim-Fault';

export function corsHeaders(req, allowOrigins) {
  const origin = req.headers.origin;
  if (!origin || !(LOOPBACK_ORIGIN.test(origin) || allowOrigins.includes(origin))) return {};
  return { 'Access-Control-Allow-Origin': origin, 'Access-Control-Expose-Headers': 'Retry-After', Vary: 'Origin' };
}

export function preflightHeaders(req, allowOrigins) {
  const headers = corsHeaders(req, allowOrigins);
  if (!headers['Access-Control-Allow-Origin']) return headers;
  return {
    ...headers,
    'Access-Control-Allow-Methods': 'GET, POST',
    'Access-Control-Allow-Headers': ALLOWED_HEADERS,
    'Access-Control-Max-Age': '600',
    ...(req.headers['access-control-request-private-network'] && { 'Access-Control-Allow-Private-Network': 'true' }),
  };
}
