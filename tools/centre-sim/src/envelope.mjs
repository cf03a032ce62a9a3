// The centre's answer envelope: a payload wrapped in {success, data} (or bare), and error bodies
// in the three shapes centres are known to send.

export const ENVELOPES = ['wrapped', 'bare'];
export const ERROR_STYLES = ['code', 'object', 'string'];

// The HTTP status each error code travels with.
export const STATUS_OF_CODE = {
  access_refused: 401,
  validation_error: 400,
  text_too_short: 400,
  text_too_long: 413,
  client_ref_conflict: 409,
  not_found: 404,
  assessment_limit_reached: 429,
  rate_limited: 429,
  ai_budget_exhausted: 402,
  feature_disabled: 403,
  refused: 422,
  ai_unavailable: 503,
  invalid_output: 502,
  server_error: 500,
};

// Developer-facing messages; the app keeps them in the error record and never shows them.
const MESSAGES = {
  access_refused: 'Authentication credentials were not accepted.',
  validation_error: 'The request is not valid.',
  text_too_short: 'The text is too short to assess.',
  text_too_long: 'The text is too long to assess.',
  client_ref_conflict: 'This client_ref was used earlier with a different text.',
  not_found: 'No assessment with this id.',
  assessment_limit_reached: 'The daily assessment limit has been reached.',
  rate_limited: 'Too many requests.',
  ai_budget_exhausted: 'The centre has used its AI budget for this month.',
  feature_disabled: 'AI assessment is switched off at this centre.',
  refused: 'The text could not be assessed.',
  ai_unavailable: 'The AI assessor is unavailable.',
  invalid_output: 'The assessor returned an incomplete result.',
  server_error: 'Internal server error.',
};

export function successBody(envelope, payload) {
  return envelope === 'bare' ? payload : { success: true, data: payload };
}

export function errorBody(style, code, { message = MESSAGES[code] ?? '', details } = {}) {
  const extra = details ? { errors: details } : {};
  if (style === 'object') return { success: false, error: { code, message }, ...extra };
  if (style === 'string') return { error: code, detail: message, ...extra };
  return { success: false, code, message, ...extra };
}

export function errorReply(settings, code, { status = STATUS_OF_CODE[code] ?? 400, message, details, headers } = {}) {
  return { status, json: errorBody(settings.errorStyle, code, { message, details }), headers };
}

/** History in one of the three shapes a centre may use. */
export function historyPayload(shape, items) {
  if (shape === 'items') return { items, count: items.length };
  if (shape === 'array') return items;
  return { results: items, count: items.length, next: null };
}

export const HISTORY_SHAPES = ['results', 'items', 'array'];
