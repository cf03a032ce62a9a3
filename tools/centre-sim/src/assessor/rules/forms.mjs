// Word forms: double comparatives, then/than, verbs after modals and do, uncountable plurals.
import { candidate, matchCase, matches } from '../issue.mjs';

const COMPARATIVES = [
  'easier', 'bigger', 'better', 'larger', 'smaller', 'happier', 'faster', 'cheaper', 'higher', 'lower', 'older',
  'younger', 'stronger', 'longer', 'shorter', 'harder', 'richer', 'healthier', 'safer', 'simpler', 'wider',
  'worse', 'greater', 'busier', 'cleaner', 'clearer', 'closer', 'colder', 'warmer', 'heavier', 'lighter',
  'quicker', 'slower', 'louder', 'quieter', 'newer', 'poorer', 'wiser', 'deeper', 'weaker', 'smarter',
];
const SUPERLATIVES = [
  'easiest', 'biggest', 'best', 'largest', 'smallest', 'happiest', 'fastest', 'cheapest', 'highest', 'lowest',
  'oldest', 'youngest', 'strongest', 'longest', 'shortest', 'hardest', 'richest', 'healthiest', 'safest',
  'simplest', 'worst', 'greatest', 'busiest', 'cleanest', 'closest', 'newest', 'poorest', 'weakest',
];
const BASE_FORMS = {
  went: 'go', saw: 'see', came: 'come', got: 'get', took: 'take', made: 'make', knew: 'know', bought: 'buy',
  found: 'find', gave: 'give', wrote: 'write', thought: 'think', told: 'tell', said: 'say', began: 'begin',
  felt: 'feel', left: 'leave', brought: 'bring', spent: 'spend', ate: 'eat', drank: 'drink', ran: 'run',
  chose: 'choose', became: 'become', understood: 'understand',
};
const UNCOUNTABLE = {
  informations: 'information', advices: 'advice', knowledges: 'knowledge', equipments: 'equipment',
  furnitures: 'furniture', homeworks: 'homework', luggages: 'luggage', feedbacks: 'feedback',
  evidences: 'evidence', traffics: 'traffic',
};
const PLURALS = {
  reason: 'reasons', problem: 'problems', factor: 'factors', way: 'ways', thing: 'things', issue: 'issues',
  advantage: 'advantages', disadvantage: 'disadvantages', example: 'examples', method: 'methods',
  benefit: 'benefits', cause: 'causes', challenge: 'challenges', aspect: 'aspects', country: 'countries',
  city: 'cities', place: 'places', person: 'people', skill: 'skills', solution: 'solutions', idea: 'ideas',
};

const words = (list) => list.join('|');

export function forms({ text }) {
  const found = [];
  // A "then" right after the comparative is mended in the same stroke: "more cheaper then" → "cheaper than".
  for (const m of matches(text, new RegExp(String.raw`\bmore[ \t]+(${words(COMPARATIVES)})\b(?:[ \t]+(then)\b)?`, 'gi'))) {
    const than = m[2] ? ` ${matchCase(m[2], 'than')}` : '';
    found.push(candidate(m.index, m.index + m[0].length, {
      type: 'grammar', severity: 'major', suggestion: matchCase(m[0], m[1].toLowerCase()) + than,
      key: 'grammar.double_comparative', vars: { word: m[1] },
    }));
  }
  for (const m of matches(text, new RegExp(String.raw`\bmost[ \t]+(${words(SUPERLATIVES)})\b`, 'gi'))) {
    found.push(candidate(m.index, m.index + m[0].length, {
      type: 'grammar', severity: 'major', suggestion: matchCase(m[0], m[1].toLowerCase()),
      key: 'grammar.double_superlative', vars: { word: m[1] },
    }));
  }
  // "then" after a comparison: the quotation keeps the word before it, so it reads as a phrase.
  const thenRe = new RegExp(String.raw`\b(${words(COMPARATIVES)}|more|less|fewer|rather|other|(?<=\bmore[ \t]+)(?!and\b|or\b|but\b|so\b|even\b|just\b)[a-z]+)[ \t]+(then)\b`, 'gid');
  for (const m of matches(text, thenRe)) {
    const [thenStart] = m.indices[2];
    found.push(candidate(m.index, m.index + m[0].length, {
      type: 'vocabulary', suggestion: text.slice(m.index, thenStart) + matchCase(m[2], 'than'), key: 'vocabulary.then_than',
    }));
  }
  for (const m of matches(text, /\b(can|could|should|must|will|would|may|might)[ \t]+to(?=[ \t]+[a-z])/gi)) {
    found.push(candidate(m.index, m.index + m[0].length, {
      type: 'grammar', severity: 'major', suggestion: m[1], key: 'grammar.modal_to', vars: { modal: m[1] },
    }));
  }
  const afterDo = new RegExp(String.raw`\b(did|didn['’]t|does|doesn['’]t|do|don['’]t|did not|does not|do not|to)[ \t]+(${words(Object.keys(BASE_FORMS))})\b`, 'gi');
  for (const m of matches(text, afterDo)) {
    const verb = matchCase(m[2], BASE_FORMS[m[2].toLowerCase()]);
    found.push(candidate(m.index, m.index + m[0].length, {
      type: 'grammar', severity: 'major', suggestion: `${m[1]} ${verb}`, key: 'grammar.base_form', vars: { aux: m[1], verb },
    }));
  }
  for (const m of matches(text, new RegExp(String.raw`\b(${words(Object.keys(UNCOUNTABLE))})\b`, 'gi'))) {
    const right = matchCase(m[1], UNCOUNTABLE[m[1].toLowerCase()]);
    found.push(candidate(m.index, m.index + m[0].length, {
      type: 'grammar', suggestion: right, key: 'grammar.uncountable', vars: { word: right },
    }));
  }
  const quantity = new RegExp(String.raw`\b(?:many|several|few|a few|various|numerous|two|three|four|five)[ \t]+(${words(Object.keys(PLURALS).filter((n) => n !== 'person'))})\b(?![ \t]*['’])`, 'gid');
  for (const m of matches(text, quantity)) {
    const [nounStart, nounEnd] = m.indices[1];
    const suggestion = text.slice(m.index, nounStart) + matchCase(m[1], PLURALS[m[1].toLowerCase()]);
    found.push(candidate(m.index, nounEnd, { type: 'grammar', suggestion, key: 'grammar.plural_after_quantity' }));
  }
  const oneOf = new RegExp(String.raw`\bone[ \t]+of[ \t]+the[ \t]+(?:[a-z]+[ \t]+){0,2}?(${words(Object.keys(PLURALS))})\b(?![ \t]+of\b)`, 'gid');
  for (const m of matches(text, oneOf)) {
    const [nounStart, nounEnd] = m.indices[1];
    const suggestion = text.slice(m.index, nounStart) + matchCase(m[1], PLURALS[m[1].toLowerCase()]);
    found.push(candidate(m.index, nounEnd, { type: 'grammar', suggestion, key: 'grammar.one_of_plural' }));
  }
  return found;
}
