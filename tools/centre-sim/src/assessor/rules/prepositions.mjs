// Fixed verb/adjective + preposition pairs that learners get wrong, and set phrases.
import { candidate, matchCase, matches } from '../issue.mjs';

const keep = (m) => m[1];
const RULES = [
  { re: /\b(discuss(?:es|ed|ing)?)[ \t]+about\b/gi, fix: keep, key: 'grammar.preposition_extra', prep: 'about' },
  { re: /\b(emphasi[sz](?:e|es|ed|ing))[ \t]+on\b/gi, fix: keep, key: 'grammar.preposition_extra', prep: 'on' },
  { re: /\b(return(?:s|ed|ing)?)[ \t]+back\b/gi, fix: keep, key: 'grammar.preposition_extra', prep: 'back' },
  { re: /\b(despite)[ \t]+of\b/gi, fix: keep, key: 'grammar.preposition_extra', prep: 'of' },
  { re: /\b(lacks|lacked)[ \t]+of\b/gi, fix: keep, key: 'grammar.preposition_extra', prep: 'of' },
  { re: /\b(depend(?:s|ed|ing)?)[ \t]+(?:of|from)\b/gi, fix: (m) => `${m[1]} on` },
  { re: /\b(interested)[ \t]+(?:about|for|on)\b/gi, fix: (m) => `${m[1]} in` },
  { re: /\b(married)[ \t]+with\b/gi, fix: (m) => `${m[1]} to` },
  { re: /\b(consist(?:s|ed|ing)?)[ \t]+(?:from|by)\b/gi, fix: (m) => `${m[1]} of` },
  { re: /\b(responsible)[ \t]+of\b/gi, fix: (m) => `${m[1]} for` },
  { re: /\b(aware)[ \t]+about\b/gi, fix: (m) => `${m[1]} of` },
  { re: /\b(afraid)[ \t]+from\b/gi, fix: (m) => `${m[1]} of` },
  { re: /\b(reason)[ \t]+of\b/gi, fix: (m) => `${m[1]} for` },
  { re: /(?<=\b(?:is|are|am|was|were|be|been|not)[ \t]+)(good|bad|better)[ \t]+in\b/gi, fix: (m) => `${m[1]} at` },
  { re: /\b(in)[ \t]+(?:the[ \t]+)?internet\b/gi, fix: (m) => matchCase(m[1], 'on the internet') },
  { re: /\b(in|at)[ \t]+nowadays\b/gi, fix: (m) => matchCase(m[1], 'nowadays') },
  { re: /\b(since)[ \t]+((?:\d+|two|three|four|five|six|seven|eight|nine|ten|many|several)[ \t]+(?:years|months|weeks|days|hours))\b/gi, fix: (m) => `${matchCase(m[1], 'for')} ${m[2]}` },
  { re: /\b(listen(?:s|ed|ing)?)[ \t]+(music|the radio|podcasts)\b/gi, fix: (m) => `${m[1]} to ${m[2]}`, key: 'grammar.preposition_missing' },
  { re: /\b(explain(?:s|ed|ing)?)[ \t]+(me|him|her|us|them)\b/gi, fix: (m) => `${m[1]} to ${m[2]}`, key: 'grammar.preposition_missing' },
  { re: /\b(on)[ \t]+my[ \t]+opinion\b/gi, fix: (m) => matchCase(m[1], 'in my opinion') },
  { re: /\b(in)[ \t]+my[ \t]+point[ \t]+of[ \t]+view\b/gi, fix: (m) => matchCase(m[1], 'from my point of view') },
  { re: /\b(according)[ \t]+to[ \t]+me\b/gi, fix: (m) => matchCase(m[1], 'in my opinion'), key: 'style.phrase', type: 'style' },
];

export function prepositions({ text }) {
  const found = [];
  for (const rule of RULES) {
    for (const m of matches(text, rule.re)) {
      const suggestion = rule.fix(m);
      found.push(candidate(m.index, m.index + m[0].length, {
        type: rule.type ?? 'grammar',
        suggestion,
        key: rule.key ?? 'grammar.preposition',
        vars: { right: suggestion, wrong: m[0], prep: rule.prep ?? '', word: m[1] },
      }));
    }
  }
  return found;
}
