import { Dialect, LocalLinter } from 'harper.js';
import { slimBinary } from 'harper.js/slimBinary';
import { describe, expect, it } from 'vitest';
import { createChecker } from './checker';
import { ENGINE_RULES_OFF } from './engine-rules';
import { ruleOfLint } from './engine-rule-names';

// Learner sentences between them making each named rule fire, and rules named only by the engine's groups.
const SENTENCES = [
  'I recieve many letters from my freinds.',
  // The dictionary's one-suggestion message, and a phrase rule's of the same words and kind.
  'There are many oportunities here.',
  'I had a hazzle with it.',
  'I went home . Then I slept.',
  'Hello , world. I like my house ,it is big. I went home .',
  'We went there to gether.',
  'He has a knowledge of maths.',
  'However we went home.',
  'It rained all day. the weather was cold.',
  'Yesterday i went to the market.',
  'I ate a apple and an banana.',
  'They gave me some usefull advices and knowledges.',
  'he go to school every day.',
  'It is is a test.',
  'This is more better and the most biggest.',
  'I can not come to day.',
  'I have lived here since two years.',
  'We will discuss about the problem.',
  'Their is a problem with there car.',
  'She is more taller then her sister.',
];

describe('engine lints named from their messages', () => {
  it('name each lint as the engine\'s own groups do, or leave it to them', async () => {
    const linter = new LocalLinter({ binary: slimBinary, dialect: Dialect.British });
    await linter.setLintConfig(ENGINE_RULES_OFF);
    const named = new Set<string>();
    const spelling = new Set<string>();
    for (const text of SENTENCES) {
      for (const [rule, lints] of Object.entries(await linter.organizedLints(text))) {
        for (const lint of lints) {
          const guess = ruleOfLint(lint);
          if (guess !== null) {
            expect(guess, `${text}: ${lint.message()}`).toBe(rule);
            named.add(guess);
            if (guess === 'SpellCheck') spelling.add(lint.message().replace(/`[^`]*`/g, '“X”'));
          }
          lint.free();
        }
      }
    }
    // Every message the table knows is met here, so that a changed message shows as a failure, not a slower check.
    expect(spelling).toEqual(new Set(['Did you mean to spell “X” this way?', 'Did you mean “X”?']));
    expect([...named].sort()).toEqual(
      ['AdjectiveDoubleDegree', 'AnA', 'CapitalizePersonalPronouns', 'CommaFixes', 'DiscourseMarkers', 'MassNouns', 'MergeWords',
        'PronounVerbAgreement', 'RepeatedWords', 'SentenceCapitalization', 'Spaces', 'SpellCheck'].sort(),
    );
  }, 60000);

  // The checks name a rule the table does not know through the engine's groups, as the explanations need.
  it.each([
    ['She is taller then her sister.', 'then', 'ThenThan'],
    ['He teached us English.', 'teached', 'RegularIrregulars'],
    ['It will effect the results.', 'effect', 'NounVerbConfusion'],
  ])('"%s": "%s" is named %s', async (text, words, rule) => {
    const [findings] = await createChecker().check({ dialect: 'british', words: [], ignored: '' }, [text]);
    expect(findings?.filter((f) => text.slice(f.start, f.end) === words).map((f) => f.rule)).toContain(rule);
  }, 60000);
});
