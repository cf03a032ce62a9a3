// Results shaped the way another team's server might send them: every kind stays inside JSON but leaves
// the protocol's tables, so that a client can be checked against what no table lists.

export const ODD_KINDS = ['off', 'dates', 'numbers', 'html', 'unknown', 'quotes', 'huge', 'nested'];

const nest = (depth, leaf) => {
  let value = leaf;
  for (let i = 0; i < depth; i++) value = { level: depth - i, inner: value };
  return value;
};

/** A passage of the text with its straight quote marks turned curly, and the other way round. */
const swapQuotes = (text) =>
  text.replace(/['"’“”]/g, (c) => ({ "'": '’', '"': '“', '’': "'", '“': '"', '”': '"' })[c]);

const KINDS = {
  dates: (result) => ({ ...result, created_at: 'last Tuesday, after lunch' }),
  numbers: (result) => ({
    ...result,
    overall: { ...result.overall, score: 'six and a half', band: null, scale: null },
    criteria: result.criteria.map((c, i) => ({ ...c, score: i % 2 ? null : 'good', max: i % 2 ? 'nine' : null })),
    word_count: { count: 'many', minimum: null, ok: 'yes' },
    band_up: { target: { band: 7, note: 'next' }, focus: 'Develop each idea with an example.' },
  }),
  html: (result) => ({
    ...result,
    overall: { ...result.overall, label: '<b>Good</b> user', summary: '<script>window.__odd = 1</script><img src=x onerror="window.__odd = 2">Clear &amp; direct.' },
    issues: result.issues.map((issue) => ({ ...issue, explanation: `<i>${issue.explanation ?? ''}</i> <a href="javascript:void 0">more</a>` })),
    next_steps: ['<h1>Plan</h1> first', ...result.next_steps],
    model: '<em>writer</em>-large-2',
  }),
  unknown: (result) => ({
    ...result,
    mode: 'deep',
    overall: { ...result.overall, scale: 'percentile', level: 'Z9' },
    issues: result.issues.map((issue, i) => ({ ...issue, type: i % 2 ? 'tone' : 42, severity: 'critical' })),
    criteria: [...result.criteria, { key: 'charm', name: { en: 'Charm' }, score: 3, max: 5 }],
  }),
  quotes: (result, text) => ({
    ...result,
    issues: [
      { quote: 'a sentence that the student never wrote', type: 'grammar', suggestion: 'another one' },
      { quote: swapQuotes(text.slice(0, 60)), type: 'style', suggestion: 'same words' },
      { quote: `“${text.split(/\s+/).slice(0, 3).join(' ')}”`, type: 'vocabulary', suggestion: '' },
      ...result.issues,
    ],
  }),
  huge: (result) => ({
    ...result,
    model: `writer-${'large-'.repeat(2000)}2`,
    overall: { ...result.overall, summary: 'Long. '.repeat(6000) },
    issues: [...result.issues, ...Array.from({ length: 260 }, (_, i) => ({ quote: `absent passage ${i}`, type: 'style' }))],
    rewrites: [
      ...result.rewrites,
      { original: Array.from({ length: 3000 }, (_, i) => `old${i}`).join(' '), improved: Array.from({ length: 3000 }, (_, i) => `new${i}`).join(' '), why: 'Long.' },
    ],
    next_steps: Array.from({ length: 250 }, (_, i) => `Step ${i + 1}`),
  }),
  nested: (result) => ({
    ...result,
    band_up: { target: 7, focus: 'Link ideas.', extra: nest(40, 'deep') },
    criteria: result.criteria.map((c) => ({ ...c, summary: nest(30, 'x'), strengths: [nest(20, 'y'), 'Kept'] })),
  }),
};

/** The result of one job as the chosen kind sends it; `off` leaves it as the assessor made it. */
export function oddResult(kind, result, text) {
  const make = KINDS[kind];
  return make ? make(result, text) : result;
}

/** While a job waits, every odd kind names its place even when running; `unknown` sends a state no table has. */
export function oddState(kind, payload) {
  if (kind === 'off' || payload.status === 'done' || payload.status === 'failed') return payload;
  const next = { ...payload, position: payload.position ?? 1 };
  if (kind === 'unknown') next.status = 'thinking';
  return next;
}
