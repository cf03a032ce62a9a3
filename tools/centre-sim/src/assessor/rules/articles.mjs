// Articles: a/an before the sound that follows, and a missing article before a singular noun.
import { candidate, matchCase, matches } from '../issue.mjs';

// Vowel letters that sound like a consonant, and silent h.
const SOUNDS_LIKE_CONSONANT = /^(?:uni|use|usu|uti|uto|eu|one|once|ewe|ufo)/i;
const SILENT_H = /^(?:hour|honest|honou?r|heir)/i;
const ADJECTIVES = 'important|serious|big|major|common|good|great|difficult|complex|global|growing|huge|significant|interesting|essential|effective|useful|urgent|controversial|popular|excellent|new|key';
const NOUNS = 'problem|issue|question|factor|reason|idea|topic|challenge|example|way|decision|step|part|role|skill|tool|opportunity|advantage|disadvantage|solution|source|aspect';

export function articles({ text }) {
  const found = [];
  for (const m of matches(text, /\b(a)[ \t]+([a-z][a-z'-]*)/gi)) {
    const next = m[2];
    const vowel = /^[aeiou]/i.test(next) && !SOUNDS_LIKE_CONSONANT.test(next);
    if (!vowel && !SILENT_H.test(next)) continue;
    found.push(articleIssue(m, 'an', 'grammar.article_an'));
  }
  for (const m of matches(text, /\b(an)[ \t]+([a-z][a-z'-]*)/g)) {
    const next = m[2];
    const consonant = !/^[aeiou]/i.test(next) || SOUNDS_LIKE_CONSONANT.test(next);
    if (!consonant || SILENT_H.test(next)) continue;
    found.push(articleIssue(m, 'a', 'grammar.article_a'));
  }
  const missing = new RegExp(String.raw`(?<=\b(?:is|was|be|been|becomes|became|remains)[ \t]+)(?:very[ \t]+)?(?:${ADJECTIVES})[ \t]+(?:${NOUNS})\b`, 'gi');
  for (const m of matches(text, missing)) {
    const article = /^[aeiou]/i.test(m[0]) ? 'an' : 'a';
    found.push(candidate(m.index, m.index + m[0].length, {
      type: 'grammar', suggestion: `${article} ${m[0]}`, key: 'grammar.article_missing', vars: { right: `${article} ${m[0]}` },
    }));
  }
  for (const m of matches(text, /\bthe[ \t]+most[ \t]+of\b/gi)) {
    found.push(candidate(m.index, m.index + m[0].length, {
      type: 'grammar', suggestion: matchCase(m[0], 'most of'), key: 'grammar.article_extra',
    }));
  }
  return found;
}

function articleIssue(m, article, key) {
  const right = `${matchCase(m[1], article)} ${m[2]}`;
  return candidate(m.index, m.index + m[0].length, { type: 'grammar', suggestion: right, key, vars: { right } });
}
