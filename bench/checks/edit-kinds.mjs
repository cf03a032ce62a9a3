// The kind of a gold correction, told from the words it changes: the development set's M2 edits carry no error
// kinds of their own. A rough sort, the same for every run, so that figures before and after a change compare.
export const KINDS = ['spelling', 'article or determiner', 'agreement', 'verb form', 'noun number', 'preposition', 'other'];

const ARTICLES = new Set(['a', 'an', 'the', 'this', 'that', 'these', 'those', 'some', 'any', 'each', 'every', 'much', 'many', 'my', 'your', 'his', 'her', 'its', 'our', 'their']);
const PREPOSITIONS = new Set(('about above across after against along among around at before behind below beneath beside between beyond by ' +
  'despite down during except for from in inside into like near of off on onto out outside over past since through throughout till to ' +
  'toward towards under until up upon with within without').split(' '));
const SUBJECTS = new Set(['i', 'you', 'he', 'she', 'it', 'we', 'they', 'who', 'which', 'that', 'people', 'everyone', 'everybody', 'someone', 'somebody', 'nobody', 'anyone', 'one', 'there']);
const AGREEING = [['is', 'are'], ['was', 'were'], ['has', 'have'], ['does', 'do'], ['am', 'are'], ['am', 'is'], ["doesn't", "don't"], ["isn't", "aren't"], ["wasn't", "weren't"]];

const FORMS = new Map();
for (const forms of ['go went gone going goes', 'be been being was were', 'do did done doing does', 'have had having has', 'make made making makes',
  'take took taken taking takes', 'give gave given giving gives', 'get got gotten getting gets', 'see saw seen seeing sees', 'come came coming comes',
  'grow grew grown growing grows', 'choose chose chosen choosing chooses', 'write wrote written writing writes', 'think thought thinking thinks',
  'bring brought bringing brings', 'buy bought buying buys', 'become became becoming becomes', 'begin began begun beginning begins',
  'know knew known knowing knows', 'find found finding finds', 'lose lost losing loses', 'spend spent spending spends', 'keep kept keeping keeps',
  'leave left leaving leaves', 'feel felt feeling feels']) {
  const list = forms.split(' ');
  for (const f of list) FORMS.set(f, list[0]);
}

function stem(word) {
  let w = word;
  for (const end of ['ing', 'ied', 'ies', 'ed', 'es', 's', 'd', 'e']) {
    if (w.length > end.length + 2 && w.endsWith(end)) {
      w = w.slice(0, -end.length);
      break;
    }
  }
  if (/([bcdfgklmnprstvz])\1$/.test(w)) w = w.slice(0, -1);
  return w.replace(/[yi]$/, '');
}

const plural = (a, b) => b === `${a}s` || b === `${a}es` || (a.endsWith('y') && b === `${a.slice(0, -1)}ies`);

function distance(a, b) {
  const row = Array.from({ length: b.length + 1 }, (_, j) => j);
  for (let i = 1; i <= a.length; i++) {
    let diag = row[0];
    row[0] = i;
    for (let j = 1; j <= b.length; j++) {
      const up = row[j];
      row[j] = Math.min(row[j] + 1, row[j - 1] + 1, diag + (a[i - 1] === b[j - 1] ? 0 : 1));
      diag = up;
    }
  }
  return row[b.length];
}

/** The kind of one edit: the words it replaces, the words it puts in, and the word before them in the source. */
export function classifyEdit(orig, corr, before) {
  const o = orig.map((w) => w.toLowerCase());
  const c = corr.map((w) => w.toLowerCase());
  const changed = [...o, ...c];
  if (changed.length === 0) return 'other';
  if (changed.every((w) => ARTICLES.has(w))) return 'article or determiner';
  if (changed.every((w) => PREPOSITIONS.has(w))) return 'preposition';
  if (o.length !== 1 || c.length !== 1) return 'other';
  const [a, b] = [o[0], c[0]];
  if (AGREEING.some(([x, y]) => (a === x && b === y) || (a === y && b === x))) return 'agreement';
  if (plural(a, b) || plural(b, a)) {
    const prev = (before ?? '').toLowerCase();
    return SUBJECTS.has(prev) ? 'agreement' : 'noun number';
  }
  if ((FORMS.has(a) && FORMS.get(a) === FORMS.get(b)) || (stem(a).length >= 3 && stem(a) === stem(b))) return 'verb form';
  if (a.length >= 3 && /^[a-z]+$/.test(a) && /^[a-z]+$/.test(b) && distance(a, b) <= 2) return 'spelling';
  return 'other';
}
