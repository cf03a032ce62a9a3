// Misspellings learners make again and again, apostrophes, the lower-case pronoun and doubled words.
import { candidate, matchCase, matches } from '../issue.mjs';

const MISSPELT = {
  accomodation: 'accommodation', acheive: 'achieve', adress: 'address', advertisment: 'advertisement',
  agressive: 'aggressive', alot: 'a lot', arguement: 'argument', basicly: 'basically', beautifull: 'beautiful',
  becouse: 'because', becuase: 'because', begining: 'beginning', beleive: 'believe', belive: 'believe',
  benifit: 'benefit', benifits: 'benefits', buisness: 'business', calender: 'calendar', carefull: 'careful',
  carreer: 'career', citys: 'cities', comittee: 'committee', completly: 'completely', concious: 'conscious',
  countrys: 'countries', definately: 'definitely', developement: 'development', diffrent: 'different',
  dissapear: 'disappear', dissapoint: 'disappoint', embarass: 'embarrass', enviroment: 'environment',
  enviromental: 'environmental', excercise: 'exercise', existance: 'existence', familly: 'family',
  finaly: 'finally', foriegn: 'foreign', freind: 'friend', freinds: 'friends', futher: 'further',
  goverment: 'government', goverments: 'governments', grammer: 'grammar', happend: 'happened',
  helpfull: 'helpful', immediatly: 'immediately', independant: 'independent', inspite: 'in spite',
  intresting: 'interesting', knowlege: 'knowledge', libary: 'library', mantain: 'maintain',
  neccessary: 'necessary', necesary: 'necessary', noticable: 'noticeable', occured: 'occurred',
  occurence: 'occurrence', oppinion: 'opinion', opinon: 'opinion', oportunity: 'opportunity',
  oppurtunity: 'opportunity', peice: 'piece', posible: 'possible', prefered: 'preferred', probaly: 'probably',
  proffesional: 'professional', profesional: 'professional', recieve: 'receive', recomend: 'recommend',
  refered: 'referred', relevent: 'relevant', responsability: 'responsibility', restaraunt: 'restaurant',
  sentance: 'sentence', seperate: 'separate', studing: 'studying', sucess: 'success', succesful: 'successful',
  successfull: 'successful', suprise: 'surprise', tecnology: 'technology', tommorow: 'tomorrow',
  tomorow: 'tomorrow', truely: 'truly', untill: 'until', usefull: 'useful', wich: 'which', writting: 'writing',
};

const CONTRACTIONS = {
  dont: "don't", doesnt: "doesn't", didnt: "didn't", cant: "can't", wont: "won't", isnt: "isn't",
  arent: "aren't", wasnt: "wasn't", werent: "weren't", havent: "haven't", hasnt: "hasn't",
  couldnt: "couldn't", shouldnt: "shouldn't", wouldnt: "wouldn't", im: "I'm", ive: "I've",
};

// In a formal task the missing apostrophe is fixed by writing the words out.
const FULL_FORMS = {
  dont: 'do not', doesnt: 'does not', didnt: 'did not', cant: 'cannot', wont: 'will not', isnt: 'is not',
  arent: 'are not', wasnt: 'was not', werent: 'were not', havent: 'have not', hasnt: 'has not',
  couldnt: 'could not', shouldnt: 'should not', wouldnt: 'would not', im: 'I am', ive: 'I have',
};

const NOT_A_FOLLOWING_NOUN = /^(?:are|were|is|was|have|has|had|and|or|but|of|in|on|to|for|with|will|can|would|could|should|may|might|must|do|did|does)$/i;
const DOUBLED_ON_PURPOSE = new Set(['that', 'had', 'very', 'so', 'bye', 'no']);

// Nouns that, after "there", show that "their" was meant (unless a question put "there" after its verb).
const THEIR_NOUNS = 'health|children|own|life|lives|families|parents|homes|jobs|friends|phones|future|studies|culture|opinions|ideas|needs|skills|teachers|behaviour';

export function spelling({ text, formal }) {
  const found = [];
  for (const m of matches(text, /\b[A-Za-z]+\b/g)) {
    const lower = m[0].toLowerCase();
    const contraction = CONTRACTIONS[lower];
    const right = MISSPELT[lower] ?? (contraction && formal ? FULL_FORMS[lower] : contraction);
    if (!right) continue;
    // I'm and I've keep their capital whatever the student typed.
    const suggestion = right.startsWith('I') ? right : matchCase(m[0], right);
    const key = !contraction ? 'spelling.word' : formal ? 'spelling.apostrophe_formal' : 'spelling.apostrophe';
    found.push(candidate(m.index, m.index + m[0].length, { type: 'spelling', suggestion, key, vars: { wrong: m[0], right: suggestion } }));
  }
  for (const m of matches(text, /\b(lifes)\b(?:[ \t]+([A-Za-z]+))?/gi)) {
    const possessive = m[2] && !NOT_A_FOLLOWING_NOUN.test(m[2]);
    const suggestion = matchCase(m[1], possessive ? "life's" : 'lives');
    found.push(candidate(m.index, m.index + m[1].length, { type: 'spelling', suggestion, key: 'spelling.lifes' }));
  }
  for (const m of matches(text, /\b(it['’]s)[ \t]+own\b/gi)) {
    found.push(candidate(m.index, m.index + m[1].length, { type: 'spelling', suggestion: matchCase(m[1], 'its'), key: 'spelling.its_own' }));
  }
  for (const m of matches(text, /\b(its)[ \t]+(?:a|an|the|not|very|so|too|important|possible|clear|true|difficult|easy|necessary|time|hard|better|good|bad|nice)\b/gi)) {
    const right = matchCase(m[1], formal ? 'it is' : "it's");
    found.push(candidate(m.index, m.index + m[1].length, {
      type: 'spelling', suggestion: right, key: formal ? 'spelling.apostrophe_formal' : 'spelling.its_is', vars: { right },
    }));
  }
  for (const m of matches(text, new RegExp(String.raw`(?<!\b(?:is|are|was|were|be|been)[ \t]+)\b(there)[ \t]+(?:${THEIR_NOUNS})\b`, 'gi'))) {
    found.push(candidate(m.index, m.index + m[1].length, { type: 'spelling', suggestion: matchCase(m[1], 'their'), key: 'spelling.their' }));
  }
  for (const m of matches(text, /\b(their)(?=[ \t]+(?:is|are|was|were)\b)/gi)) {
    found.push(candidate(m.index, m.index + m[1].length, { type: 'spelling', suggestion: matchCase(m[1], 'there'), key: 'spelling.there' }));
  }
  for (const m of matches(text, /(?<![\p{L}.'’])i(?=[ \t]+[a-z']|'m|’m|[ \t]*,)/gu)) {
    found.push(candidate(m.index, m.index + 1, { type: 'spelling', suggestion: 'I', key: 'spelling.pronoun_i', vars: { wrong: 'i' } }));
  }
  for (const m of matches(text, /\b([A-Za-z]+)[ \t]+\1\b/gi)) {
    if (DOUBLED_ON_PURPOSE.has(m[1].toLowerCase())) continue;
    found.push(candidate(m.index, m.index + m[0].length, { type: 'spelling', suggestion: m[1], key: 'spelling.doubled', vars: { word: m[1] } }));
  }
  return found;
}
