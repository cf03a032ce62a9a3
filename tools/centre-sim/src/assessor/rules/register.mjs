// Register: slang anywhere, and contractions and casual words where the task is formal.
import { candidate, matchCase, matches } from '../issue.mjs';

const SLANG = { gonna: 'going to', wanna: 'want to', gotta: 'have to' };
const CASUAL = {
  kids: 'children', guys: 'people', ok: 'acceptable', okay: 'acceptable', cool: 'impressive',
  awesome: 'impressive', totally: 'completely', stuff: '', anyway: 'in any case',
};
const CONTRACTIONS = {
  "don't": 'do not', "doesn't": 'does not', "didn't": 'did not', "can't": 'cannot', "won't": 'will not',
  "isn't": 'is not', "aren't": 'are not', "wasn't": 'was not', "weren't": 'were not', "haven't": 'have not',
  "hasn't": 'has not', "couldn't": 'could not', "shouldn't": 'should not', "wouldn't": 'would not',
  "it's": 'it is', "that's": 'that is', "there's": 'there is', "what's": 'what is', "let's": 'let us',
  "i'm": 'I am', "i've": 'I have', "i'll": 'I will', "they're": 'they are', "we're": 'we are',
  "you're": 'you are', "they've": 'they have', "we've": 'we have',
};

export function register({ text, formal }) {
  const found = [];
  for (const m of matches(text, /\b(gonna|wanna|gotta)\b/gi)) {
    found.push(informal(m.index, m[0], matchCase(m[0], SLANG[m[0].toLowerCase()])));
  }
  if (!formal) return found;
  for (const m of matches(text, new RegExp(String.raw`\b(${Object.keys(CASUAL).join('|')})\b`, 'gi'))) {
    const right = CASUAL[m[0].toLowerCase()];
    found.push(informal(m.index, m[0], right ? matchCase(m[0], right) : ''));
  }
  for (const m of matches(text, /\b(a[ \t]+lot[ \t]+of|lots[ \t]+of)[ \t]+([a-z]+)/gi)) {
    const plural = /[^s]s$/i.test(m[2]) || m[2].toLowerCase() === 'people' || m[2].toLowerCase() === 'children';
    found.push(informal(m.index, m[1], matchCase(m[1], plural ? 'many' : 'a great deal of')));
  }
  for (const m of matches(text, /\b(pretty|really)(?=[ \t]+(?:good|bad|important|difficult|hard|easy|big|small|useful|interesting|expensive|cheap|popular|common)\b)/gi)) {
    found.push(informal(m.index, m[1], matchCase(m[1], m[1].toLowerCase() === 'pretty' ? 'fairly' : 'truly')));
  }
  for (const m of matches(text, /\b[A-Za-z]+['’](?:t|s|m|re|ve|ll)\b/g)) {
    const right = CONTRACTIONS[m[0].toLowerCase().replace('’', "'")];
    if (!right) continue;
    const fixed = right.startsWith('I ') ? right : matchCase(m[0], right);
    found.push(candidate(m.index, m.index + m[0].length, {
      type: 'style', suggestion: fixed, key: 'style.contraction', vars: { wrong: m[0], right: fixed },
    }));
  }
  return found;
}

function informal(start, word, right) {
  return candidate(start, start + word.length, {
    type: 'style',
    suggestion: right,
    key: right ? 'style.informal' : 'style.informal_vague',
    vars: { word, right },
  });
}
