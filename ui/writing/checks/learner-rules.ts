// Our own rules for the slips learners whose first language is Uzbek or Russian make most, which the engine misses
// or misnames: neither language has articles, agreement and verb forms work differently, and some prepositions
// come over word for word. Each rule is narrow on purpose: a pattern that is a slip whichever way it is read.
import type { Suggestion } from './protocol';

interface Word {
  /** Lower case, with a typographic apostrophe made plain. */
  w: string;
  raw: string;
  start: number;
  end: number;
  /** Whether a clause may start here: the text's start, or punctuation or a joining word before it. */
  clauseStart: boolean;
  /** Whether punctuation (or the text's start) comes before it: the words either side are not one phrase. */
  stop: boolean;
}

export interface LearnerMatch {
  start: number;
  end: number;
  suggestions: Suggestion[];
}

export interface LearnerRule {
  /** Stable: the catalogue's texts and a draft's ignored places are keyed by it. */
  name: string;
  /** The engine's category the rule's marks take, which gives their type in the card. */
  kind: string;
  /** The English explanation; the card shows the interface language's from the catalogue. */
  message: string;
  find(words: readonly Word[], text: string): LearnerMatch[];
}

const JOINERS = new Set(['and', 'but', 'because', 'so', 'when', 'if', 'that', 'while', 'although', 'though', 'since', 'or', 'as', 'where', 'then']);

export function wordsOf(text: string): Word[] {
  const out: Word[] = [];
  let last = 0;
  for (const match of text.matchAll(/[\p{L}\p{N}]+(?:['’][\p{L}]+)*/gu)) {
    const start = match.index;
    const raw = match[0];
    const gap = text.slice(last, start);
    const prev = out[out.length - 1];
    out.push({
      w: raw.toLowerCase().replace(/’/g, "'"),
      raw,
      start,
      end: start + raw.length,
      clauseStart: !prev || /[.,;:!?()"“”]/.test(gap) || JOINERS.has(prev.w),
      stop: !prev || /[.,;:!?()"“”]/.test(gap),
    });
    last = start + raw.length;
  }
  return out;
}

/** The replacement keeps the first letter's case of the words it replaces. */
function cased(like: string, text: string): string {
  return like[0] && like[0] !== like[0].toLowerCase() ? text[0]?.toUpperCase() + text.slice(1) : text;
}

const replace = (text: string): Suggestion => ({ kind: 'replace', text });

// Verbs learners write most, in their base form; none whose past is the base itself ("cost", "put"), where "it
// cost" is right.
const BASE_VERBS = (
  'think want like need say make go know believe live work play help become get use take give spend prefer feel seem ' +
  'try learn study lose connect depend agree understand mean show allow provide create cause improve increase ' +
  'reduce change grow bring keep find buy pay travel visit enjoy love hate hope wish expect look come leave speak ' +
  'write read teach earn save choose decide consider support affect offer require include involve remain ' +
  'happen suggest argue claim prove develop produce destroy protect waste spend watch listen ask answer ' +
  'stay move begin start finish open close win fail pass cost_ eat drink sleep drive walk run'
)
  .split(' ')
  .filter((v) => !v.endsWith('_'));

function thirdPerson(base: string): string {
  if (base === 'have') return 'has';
  if (base === 'go' || base === 'do') return `${base}es`;
  if (/(s|sh|ch|x|z)$/.test(base)) return `${base}es`;
  if (/[^aeiou]y$/.test(base)) return `${base.slice(0, -1)}ies`;
  return `${base}s`;
}

const BASE = new Set([...BASE_VERBS, 'have', 'do']);
const THIRD = new Map([...BASE].map((b) => [thirdPerson(b), b]));
// -s forms that are as often nouns after these subjects ("people's lives" written "people lives").
const THIRD_AS_NOUN = new Set(['lives', 'means', 'works', 'needs', 'plays', 'uses', 'costs', 'changes', 'hopes', 'wishes', 'looks', 'answers', 'walks', 'runs', 'drinks', 'drives', 'visits', 'starts', 'results', 'supports', 'offers', 'claims', 'shows', 'studies', 'travels', 'increases', 'pays', 'reads']);

const PLURAL_SUBJECTS = new Set(['they', 'we', 'i', 'people', 'children', 'students', 'parents', 'teachers', 'men', 'women']);
// Only a subject takes these forms, so nothing else needs to be known about the words before.
const PRONOUN_PLURAL = new Set(['they', 'we', 'i']);

const pluralSubjectVerb: LearnerRule = {
  name: 'PluralSubjectVerb',
  kind: 'Agreement',
  message: 'After a plural subject, or "I", the verb has no -s.',
  find(words) {
    const out: LearnerMatch[] = [];
    words.forEach((word, i) => {
      const subject = words[i - 1];
      const base = THIRD.get(word.w);
      if (!subject || !base || word.stop || !PLURAL_SUBJECTS.has(subject.w)) return;
      // "people lives" is more often "people's lives": only a pronoun decides there.
      if (THIRD_AS_NOUN.has(word.w) && !PRONOUN_PLURAL.has(subject.w)) return;
      out.push({ start: word.start, end: word.end, suggestions: [replace(cased(word.raw, base))] });
    });
    return out;
  },
};

const SINGULAR_SUBJECTS = new Set(['he', 'she', 'it', 'everyone', 'everybody', 'someone', 'somebody', 'nobody', 'everything', 'something', 'nothing']);
// Before these a subject is an object, or the verb after it is rightly bare: "let it go", "does he know", "to".
const BARE_AFTER = new Set(['let', 'lets', 'make', 'makes', 'made', 'making', 'help', 'helps', 'helped', 'see', 'saw', 'seen', 'watch', 'watched', 'hear', 'heard',
  'does', 'did', 'do', "doesn't", "didn't", 'will', 'would', 'can', 'could', 'should', 'may', 'might', 'must', 'shall', 'to', 'not', 'have', 'had', 'has', 'feel', 'felt', 'notice', 'noticed']);
// After these "it" starts a clause of its own: "I think it help".
const CLAUSE_VERBS = new Set(['think', 'believe', 'hope', 'know', 'say', 'says', 'said', 'feel', 'guess']);

const singularSubjectVerb: LearnerRule = {
  name: 'SingularSubjectVerb',
  kind: 'Agreement',
  message: 'After he, she, it or everyone the verb in the present takes -s.',
  find(words) {
    const out: LearnerMatch[] = [];
    words.forEach((word, i) => {
      const subject = words[i - 1];
      // "something like that": "like" after these is as often a preposition.
      if (!subject || !SINGULAR_SUBJECTS.has(subject.w) || !BASE.has(word.w) || word.w === 'like' || word.stop) return;
      const before = words[i - 2];
      if (before && !subject.clauseStart && BARE_AFTER.has(before.w)) return;
      // "it" after a verb is its object ("find it hard", "make it work").
      if (subject.w === 'it' && !subject.clauseStart && !CLAUSE_VERBS.has(before?.w ?? '')) return;
      out.push({ start: word.start, end: word.end, suggestions: [replace(thirdPerson(word.w))] });
    });
    return out;
  },
};

const BE_AGREE: Record<string, string> = { am: 'agree', are: 'agree', is: 'agrees', was: 'agreed', were: 'agreed', "'m": 'agree', "'re": 'agree' };

const beAgree: LearnerRule = {
  name: 'BeAgree',
  kind: 'Grammar',
  message: '"Agree" is a verb: "I agree", not "I am agree".',
  find(words, text) {
    const out: LearnerMatch[] = [];
    words.forEach((word, i) => {
      const agree = word.w === 'agree' || word.w === 'disagree';
      const be = words[i - 1];
      if (!agree || !be) return;
      const form = BE_AGREE[be.w] ?? (be.w.endsWith("'m") ? 'agree' : be.w.endsWith("'re") ? 'agree' : undefined);
      if (!form) return;
      const verb = word.w === 'disagree' ? `dis${form}` : form;
      if (be.w.includes("'")) {
        // "I'm agree": the contraction goes, the pronoun stays.
        const pronoun = be.raw.slice(0, be.raw.search(/['’]/));
        out.push({ start: be.start, end: word.end, suggestions: [replace(`${pronoun} ${verb}`)] });
      } else {
        out.push({ start: be.start, end: word.end, suggestions: [replace(cased(text.slice(be.start, be.end), verb))] });
      }
    });
    return out;
  },
};

const BE_FOR: Record<string, string> = { i: 'am', he: 'is', she: 'is', it: 'is', we: 'are', they: 'are', you: 'are' };
const DEGREE = new Set(['very', 'so', 'too', 'really', 'quite', 'extremely']);
const FEELINGS = new Set(['tired', 'interested', 'bored', 'excited', 'worried', 'surprised', 'pleased', 'disappointed', 'satisfied', 'scared', 'frightened', 'confused', 'embarrassed', 'relaxed', 'stressed']);
const NOT_ADJECTIVE = new Set(['much', 'many', 'often', 'well', 'soon', 'early', 'late', 'few', 'little', 'far', 'hard', 'fast']);

const missingBe: LearnerRule = {
  name: 'MissingBe',
  kind: 'Grammar',
  message: 'An adjective after the subject needs "is", "am" or "are": "she is very happy".',
  find(words) {
    const out: LearnerMatch[] = [];
    words.forEach((word, i) => {
      const degree = words[i + 1];
      const adjective = words[i + 2];
      const be = BE_FOR[word.w];
      if (!be || !word.clauseStart || !degree || !adjective || !DEGREE.has(degree.w) || degree.stop || adjective.stop) return;
      if (NOT_ADJECTIVE.has(adjective.w) || adjective.w.endsWith('ly') || BASE.has(adjective.w) || THIRD.has(adjective.w)) return;
      // An -ed word is a past verb ("they really enjoyed") unless it is one of the feelings learners describe.
      if (adjective.w.endsWith('ed') && !FEELINGS.has(adjective.w)) return;
      out.push({ start: word.start, end: word.end, suggestions: [{ kind: 'insert_after', text: `${word.raw} ${be}` }] });
    });
    return out;
  },
};

const COMPARATIVES = new Set(('better worse bigger smaller easier harder faster cheaper higher lower larger longer shorter stronger weaker ' +
  'happier healthier richer poorer older younger greater simpler safer wiser busier nicer cleaner quicker slower warmer colder ' +
  'best worst biggest smallest easiest hardest fastest cheapest highest lowest largest longest shortest strongest happiest healthiest ' +
  'richest oldest youngest greatest simplest safest').split(' '));

const doubleComparative: LearnerRule = {
  name: 'DoubleComparative',
  kind: 'Grammar',
  message: 'A comparative needs "more" or -er, not both: "better", not "more better".',
  find(words) {
    const out: LearnerMatch[] = [];
    words.forEach((word, i) => {
      const next = words[i + 1];
      if ((word.w !== 'more' && word.w !== 'most') || !next || next.stop || !COMPARATIVES.has(next.w)) return;
      out.push({ start: word.start, end: next.end, suggestions: [replace(cased(word.raw, next.w))] });
    });
    return out;
  },
};

const UNCOUNTABLE_PLURALS: Record<string, string> = {
  informations: 'information', advices: 'advice', knowledges: 'knowledge', furnitures: 'furniture', equipments: 'equipment',
  homeworks: 'homework', luggages: 'luggage', baggages: 'baggage', evidences: 'evidence', feedbacks: 'feedback', softwares: 'software',
  stuffs: 'stuff', researchs: 'research',
};
const UNCOUNTABLE = new Set(['information', 'advice', 'furniture', 'equipment', 'homework', 'luggage', 'baggage', 'feedback', 'software', 'news']);

const uncountable: LearnerRule = {
  name: 'UncountableNoun',
  kind: 'Grammar',
  message: 'This noun has no plural and takes no "a": "information", "some advice".',
  find(words) {
    const out: LearnerMatch[] = [];
    words.forEach((word, i) => {
      const singular = UNCOUNTABLE_PLURALS[word.w];
      if (singular) {
        out.push({ start: word.start, end: word.end, suggestions: [replace(cased(word.raw, singular))] });
        return;
      }
      const article = words[i - 1];
      if (UNCOUNTABLE.has(word.w) && article && (article.w === 'a' || article.w === 'an') && !word.stop) {
        out.push({ start: article.start, end: word.end, suggestions: [replace(cased(article.raw, word.w)), replace(cased(article.raw, `some ${word.w}`))] });
      }
    });
    return out;
  },
};

// Word-for-word prepositions: [the words as a learner writes them (a pattern over lower-case words), the fix].
const PREPOSITIONS: readonly [RegExp, (m: RegExpExecArray) => string][] = [
  [/^(discuss|discussed|discusses|discussing) about$/, (m) => `${m[1]}`],
  // Not "her" or "them": "explains her reality", "explain them clearly" are right.
  [/^(explain|explained|explains|explaining) (me|him|us)$/, (m) => `${m[1]} to ${m[2]}`],
  [/^(depend|depends|depended|depending|dependent) (from|of)$/, (m) => `${m[1]} on`],
  [/^(married) (with)$/, (m) => `${m[1]} to`],
  [/^in the other hand$/, () => 'on the other hand'],
  [/^since (two|three|four|five|six|seven|eight|nine|ten|many|several|\d+) (years|months|weeks|days|hours)$/, (m) => `for ${m[1]} ${m[2]}`],
  [/^(consist|consists|consisted) (from|with)$/, (m) => `${m[1]} of`],
  [/^(listen|listens|listened|listening) (music)$/, (m) => `${m[1]} to ${m[2]}`],
  [/^(interested) (about|on)$/, (m) => `${m[1]} in`],
];

const fixedPreposition: LearnerRule = {
  name: 'FixedPreposition',
  kind: 'Grammar',
  message: 'This verb or phrase takes a different preposition, or none.',
  find(words, text) {
    const out: LearnerMatch[] = [];
    for (let i = 0; i < words.length; i++) {
      for (const size of [4, 3, 2]) {
        const run = words.slice(i, i + size);
        if (run.length < size || run.slice(1).some((w) => w.stop)) continue;
        const said = run.map((w) => w.w).join(' ');
        const hit = PREPOSITIONS.map(([pattern, fix]) => [pattern.exec(said), fix] as const).find(([m]) => m);
        if (!hit || !hit[0]) continue;
        const start = run[0]?.start ?? 0;
        const end = run[run.length - 1]?.end ?? 0;
        out.push({ start, end, suggestions: [replace(cased(text.slice(start, end), hit[1](hit[0])))] });
        i += size - 1;
        break;
      }
    }
    return out;
  },
};

const SUPERLATIVES = new Set([...COMPARATIVES].filter((w) => w.endsWith('est')).concat(['most', 'best', 'worst', 'biggest', 'main', 'greatest']));

const missingThe: LearnerRule = {
  name: 'MissingThe',
  kind: 'Grammar',
  message: '"The" goes here: "one of the best", "at the end of", "all over the world".',
  find(words) {
    const out: LearnerMatch[] = [];
    words.forEach((word, i) => {
      const next = words[i + 1];
      const after = words[i + 2];
      if (!next || next.stop) return;
      const pair = `${word.w} ${next.w}`;
      const superlative = pair === 'one of' && after && !after.stop && SUPERLATIVES.has(after.w);
      const place = (pair === 'at end' && after?.w === 'of') || pair === 'over world' || pair === 'in world';
      // "one of | best": the article goes after "of"; "at | end of", "over | world": after the first word.
      const before = superlative ? next : place ? word : null;
      if (before) out.push({ start: before.start, end: before.end, suggestions: [{ kind: 'insert_after', text: `${before.raw} the` }] });
    });
    return out;
  },
};

const OWNED = new Set(['own', 'parents', 'children', 'family', 'friends', 'lives', 'life', 'home', 'house', 'car', 'cars', 'job', 'jobs', 'country', 'homework', 'money', 'opinion', 'opinions', 'future']);

const theirThere: LearnerRule = {
  name: 'TheirThere',
  kind: 'WordChoice',
  message: '"There is", "their" for what belongs to them, "they\'re" for "they are".',
  find(words) {
    const out: LearnerMatch[] = [];
    words.forEach((word, i) => {
      const next = words[i + 1];
      if (!next || next.stop) return;
      let fix: string | null = null;
      if (word.w === 'their' && ['is', 'are', 'was', 'were'].includes(next.w)) fix = 'there';
      else if (word.w === 'there' && OWNED.has(next.w) && !['is', 'are', 'was', 'were', 'be'].includes(words[i - 1]?.w ?? '')) fix = 'their';
      else if ((word.w === 'their' || word.w === 'there') && next.w === 'going' && words[i + 2]?.w === 'to') fix = "they're";
      if (fix) out.push({ start: word.start, end: word.end, suggestions: [replace(cased(word.raw, fix))] });
    });
    return out;
  },
};

export const LEARNER_RULES: readonly LearnerRule[] = [
  pluralSubjectVerb,
  singularSubjectVerb,
  beAgree,
  missingBe,
  doubleComparative,
  uncountable,
  fixedPreposition,
  missingThe,
  theirThere,
];
