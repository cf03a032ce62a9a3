import { describe, expect, it } from 'vitest';
import { LEARNER_RULES, wordsOf } from './learner-rules';

const marks = (name: string, text: string) => {
  const rule = LEARNER_RULES.find((r) => r.name === name);
  if (!rule) throw new Error(`no rule ${name}`);
  return rule.find(wordsOf(text), text).map((m) => [text.slice(m.start, m.end), m.suggestions[0]?.text]);
};

// Each rule: slips it must mark (the words marked and the first suggestion, as it takes their place), and
// near-misses, right as written, that it must leave alone.
const TABLE: { rule: string; slips: [string, string, string][]; nearMisses: string[] }[] = [
  {
    rule: 'PluralSubjectVerb',
    slips: [
      ['Many people thinks that money is important.', 'thinks', 'think'],
      ['They wants to travel abroad.', 'wants', 'want'],
      ['I thinks so.', 'thinks', 'think'],
      ['Students prefers online lessons.', 'prefers', 'prefer'],
    ],
    nearMisses: ['Many people think that money is important.', 'People lives are busy.', 'Some students need more help.', 'They, thinks the author, are wrong.'],
  },
  {
    rule: 'SingularSubjectVerb',
    slips: [
      ['He lose his keys every week.', 'lose', 'loses'],
      ['Everyone work hard in this class.', 'work', 'works'],
      ['It connect people from different countries.', 'connect', 'connects'],
      ['I think it help students.', 'help', 'helps'],
      ['My sister says she want a new phone.', 'want', 'wants'],
    ],
    nearMisses: ['Let it go.', 'Does he know the answer?', 'We made it work.', 'He can lose his keys.', 'I saw her go home.', 'Something like that happens often.', 'It cost me a lot last year.'],
  },
  {
    rule: 'BeAgree',
    slips: [
      ['I am agree with this opinion.', 'am agree', 'agree'],
      ["I'm agree with you.", "I'm agree", 'I agree'],
      ['She is disagree with him.', 'is disagree', 'disagrees'],
    ],
    nearMisses: ['I agree with this opinion.', 'We are agreed on the plan.', 'It is an agreement.'],
  },
  {
    rule: 'MissingBe',
    slips: [
      ['She very happy today.', 'She', 'She is'],
      ['When they so tired, they sleep.', 'they', 'they are'],
    ],
    nearMisses: ['She is very happy today.', 'I find it very useful.', 'She very much likes tea.', 'He very often walks.', 'They really enjoyed it.'],
  },
  {
    rule: 'DoubleComparative',
    slips: [
      ['This is more better than that.', 'more better', 'better'],
      ['It is the most biggest city.', 'most biggest', 'biggest'],
    ],
    nearMisses: ['This is much better than that.', 'We need more, better teachers.', 'It is the most beautiful city.'],
  },
  {
    rule: 'UncountableNoun',
    slips: [
      ['I need more informations about it.', 'informations', 'information'],
      ['He gave me many advices.', 'advices', 'advice'],
      ['She gave me an advice.', 'an advice', 'advice'],
      ['Our knowledges grow.', 'knowledges', 'knowledge'],
    ],
    nearMisses: ['I need more information about it.', 'She gave me a piece of advice.', 'He has a good knowledge of French.', 'He advises students.'],
  },
  {
    rule: 'FixedPreposition',
    slips: [
      ['We should discuss about this problem.', 'discuss about', 'discuss'],
      ['Please explain me the rule.', 'explain me', 'explain to me'],
      ['It depends from the weather.', 'depends from', 'depends on'],
      ['She is married with a doctor.', 'married with', 'married to'],
      ['In the other hand, cars are fast.', 'In the other hand', 'On the other hand'],
      ['I have lived here since two years.', 'since two years', 'for two years'],
    ],
    nearMisses: ['We should discuss this problem.', 'She explains her reality.', 'It depends on the weather.', 'On the other hand, cars are fast.', 'I have lived here since 2019.', 'We talked about it, discuss. About that later.'],
  },
  {
    rule: 'MissingThe',
    slips: [
      ['It is one of best cities.', 'of', 'of the'],
      ['People all over world know it.', 'over', 'over the'],
      ['At end of the day we left.', 'At', 'At the'],
    ],
    nearMisses: ['It is one of the best cities.', 'People all over the world know it.', 'At the end of the day we left.', 'One of my friends came.'],
  },
  {
    rule: 'TheirThere',
    slips: [
      ['Their is a problem.', 'Their', 'There'],
      ['Children love there parents.', 'there', 'their'],
      ['Their going to win.', 'Their', "They're"],
    ],
    nearMisses: ['There is a problem.', 'Children love their parents.', 'They are going there today.', 'Is there money left?'],
  },
];

describe('learner rules', () => {
  for (const { rule, slips, nearMisses } of TABLE) {
    it.each(slips)(`${rule} marks "%s"`, (text, words, fix) => {
      expect(marks(rule, text)).toEqual([[words, fix]]);
    });
    it.each(nearMisses)(`${rule} leaves "%s" alone`, (text) => {
      expect(marks(rule, text)).toEqual([]);
    });
  }

  it('has a table for every rule, and names that stay unique', () => {
    expect(LEARNER_RULES.map((r) => r.name).sort()).toEqual(TABLE.map((t) => t.rule).sort());
  });

  it('marks nothing in correct English: every near-miss of every rule, under every rule', () => {
    const texts = TABLE.flatMap((t) => t.nearMisses);
    const found = texts.flatMap((text) => LEARNER_RULES.flatMap((r) => r.find(wordsOf(text), text).map((m) => `${r.name}: ${text.slice(m.start, m.end)} in "${text}"`)));
    expect(found).toEqual([]);
  });
});
