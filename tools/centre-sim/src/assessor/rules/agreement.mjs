// Subject–verb agreement: a verb form that does not fit its pronoun or plural subject.
import { candidate, matchCase, matches } from '../issue.mjs';

const THIRD_PERSON = {
  have: 'has', do: 'does', are: 'is', go: 'goes', "don't": "doesn't", 'don’t': 'doesn’t', want: 'wants',
  need: 'needs', like: 'likes', make: 'makes', think: 'thinks', know: 'knows', say: 'says', live: 'lives',
  work: 'works', seem: 'seems', become: 'becomes', help: 'helps', give: 'gives', take: 'takes', mean: 'means',
  show: 'shows', come: 'comes', get: 'gets', feel: 'feels', spend: 'spends', use: 'uses', believe: 'believes',
  cause: 'causes', lead: 'leads', play: 'plays', try: 'tries', study: 'studies', provide: 'provides',
  allow: 'allows', look: 'looks', watch: 'watches', enjoy: 'enjoys', prefer: 'prefers', depend: 'depends',
  affect: 'affects', include: 'includes', require: 'requires',
};
const PLURAL = {
  is: 'are', was: 'were', has: 'have', does: 'do', "doesn't": "don't", 'doesn’t': 'don’t', "isn't": "aren't",
  'isn’t': 'aren’t', "wasn't": "weren't", 'wasn’t': 'weren’t',
  // The -s forms of ordinary verbs go back to the bare form.
  ...Object.fromEntries(Object.entries(THIRD_PERSON).filter(([base]) => /^[a-z]+$/.test(base) && !['have', 'do', 'are'].includes(base)).map(([base, s]) => [s, base])),
};
// Singular subjects learners often give a plural verb: "technology have".
const SINGULAR_NOUNS = 'technology|education|society|pollution|the government|the internet|the world|my family|the city';
const FIRST_PERSON = { is: 'am', has: 'have', does: 'do', "doesn't": "don't", 'doesn’t': 'don’t', "isn't": "am not", 'isn’t': 'am not' };

// An auxiliary, modal or causative verb before the pronoun makes the bare form right: "does he have", "let it go".
const NOT_AFTER = String.raw`(?<!\b(?:do|does|did|doesn['’]t|didn['’]t|don['’]t|will|would|can|could|should|shall|may|might|must|let|lets|make|makes|made|help|helps|helped|see|saw|watch|hear|heard|have|has|had|to|not)[ \t]+)`;
// A plural noun after one of these is not the subject: "the number of people has grown".
const NOT_OBJECT = String.raw`(?<!\b(?:of|for|to|with|among|about|between|by|from|than|like)[ \t]+)`;

const VERB = (map) => Object.keys(map).filter((v) => map[v]).map((v) => v.replace("'", "['’]")).join('|');

export function agreement({ text }) {
  const found = [];
  const singular = new RegExp(String.raw`${NOT_AFTER}\b(he|she|it|everyone|everybody|someone|somebody|nobody|everything|nothing|something)[ \t]+(${VERB(THIRD_PERSON)})\b`, 'gi');
  for (const m of matches(text, singular)) add(found, m, THIRD_PERSON, 'grammar.agreement_singular');

  const plural = new RegExp(String.raw`${NOT_AFTER}\b(they|we|you)[ \t]+(${VERB(PLURAL)})(?![\p{L}'’])`, 'giu');
  for (const m of matches(text, plural)) add(found, m, PLURAL, 'grammar.agreement_plural');

  const nouns = new RegExp(String.raw`${NOT_OBJECT}\b(people|children|students|parents|teachers|workers|citizens|governments)[ \t]+(${VERB(PLURAL)})(?![\p{L}'’])`, 'giu');
  for (const m of matches(text, nouns)) add(found, m, PLURAL, 'grammar.agreement_plural');

  const singularNouns = new RegExp(String.raw`${NOT_OBJECT}${NOT_AFTER}\b(${SINGULAR_NOUNS})[ \t]+(${VERB(THIRD_PERSON)})\b`, 'gi');
  for (const m of matches(text, singularNouns)) add(found, m, THIRD_PERSON, 'grammar.agreement_singular');

  const firstPerson = new RegExp(String.raw`${NOT_AFTER}\b(I)[ \t]+(${VERB(FIRST_PERSON)})(?![\p{L}'’])`, 'gu');
  for (const m of matches(text, firstPerson)) add(found, m, FIRST_PERSON, 'grammar.agreement_singular');

  for (const m of matches(text, /\b(there)[ \t]+(is|was)[ \t]+(many|several|few|a few|numerous|various|lots of|two|three|four|five|some people)\b/gi)) {
    const verb = m[2].toLowerCase() === 'is' ? 'are' : 'were';
    const suggestion = `${m[1]} ${matchCase(m[2], verb)} ${m[3]}`;
    found.push(candidate(m.index, m.index + m[0].length, { type: 'grammar', severity: 'major', suggestion, key: 'grammar.there_are' }));
  }
  return found;
}

function add(found, m, forms, key) {
  const verb = forms[m[2].toLowerCase()] ?? forms[m[2].toLowerCase().replace('’', "'")];
  if (!verb) return;
  const fixed = matchCase(m[2], verb);
  found.push(candidate(m.index, m.index + m[0].length, {
    type: 'grammar',
    severity: 'major',
    suggestion: `${m[1]} ${fixed}`,
    key,
    vars: { subject: m[1], verb: fixed },
  }));
}
