import { describe, expect, it } from 'vitest';
import { createChecker, suggestionOf } from './checker';
import { ENGINE_RULES_OFF } from './engine-rules';
import type { EngineSettings, Finding } from './protocol';

const BRITISH: EngineSettings = { dialect: 'british', words: [], ignored: '' };
// One engine for the file, as the app keeps one: setting it up takes a second or more.
const checker = createChecker();

/** The text once a suggestion's text takes the finding's place, as the card applies it. */
const applied = (text: string, finding: Finding, index = 0) =>
  text.slice(0, finding.start) + (finding.suggestions[index]?.text ?? '') + text.slice(finding.end);

describe('places', () => {
  // Offsets count UTF-16 units, as the page does: an emoji is two of them.
  it.each([['I love 😀 and recieve letters.'], ['😀😀 recieve'], ['Ünïcödé words recieve.']])('"%s" is marked on its word', async (text) => {
    const [findings] = await checker.check(BRITISH, [text]);
    expect(findings?.map((f) => [text.slice(f.start, f.end), f.problem])).toContainEqual(['recieve', 'recieve']);
  }, 60000);
});

describe('suggestion kinds', () => {
  it.each([
    ['replace', 'an', 'a', 'an'],
    ['remove', '', ' ', ''],
    ['insert_after', ',', 'However', 'However,'],
  ] as const)('a %s suggestion becomes the text that takes the marked words\' place', (kind, replacement, problem, text) => {
    expect(suggestionOf(kind, replacement, problem)).toEqual({ kind, text });
  });

  // The engine itself, as the worker runs it: each kind applied as it means, nothing else of the sentence touched.
  it.each([
    ['I ate a apple yesterday.', 'AnA', 'replace', 'an', 'I ate an apple yesterday.'],
    ['Hello , world.', 'CommaFixes', 'remove', '', 'Hello, world.'],
    ['However we went home.', 'DiscourseMarkers', 'insert_after', 'However,', 'However, we went home.'],
  ] as const)('"%s": %s offers a %s suggestion that applies as it means', async (text, rule, kind, shown, fixed) => {
    const [findings] = await checker.check(BRITISH, [text]);
    const finding = findings?.find((f) => f.rule === rule);
    expect(finding?.suggestions[0]).toEqual({ kind, text: shown });
    expect(finding && applied(text, finding)).toBe(fixed);
  }, 60000);
});

describe('the engine tuned for learners', () => {
  // Sentences each of which one of the switched-off rules marks when left on.
  const TEXTS = [
    'Paris, London and Rome are lovely cities.',
    'The weather is pleasant today.',
    'I hope the things I learned will help me.',
    'I belive that it is true.',
    'The school teachers there work hard.',
  ];
  const offRules = (findings: Finding[][]) => findings.flat().map((f) => f.rule).filter((rule) => rule in ENGINE_RULES_OFF);

  it('keeps its rules off through every change of dialect', async () => {
    const own = createChecker();
    for (const dialect of ['british', 'american', 'british'] as const) {
      expect(offRules(await own.check({ ...BRITISH, dialect }, TEXTS)), dialect).toEqual([]);
    }
  }, 60000);

  it('names a misspelt word as one, not as two words run together', async () => {
    const [findings] = await checker.check(BRITISH, ['I belive that it is true.']);
    expect(findings?.map((f) => [f.rule, f.problem, f.suggestions[0]?.text])).toEqual([['SpellCheck', 'belive', 'believe']]);
  }, 60000);
});

describe('our rules beside the engine', () => {
  it('shows ours where both mark the same words, with its own name and suggestion', async () => {
    const [findings] = await checker.check(BRITISH, ['I need informations about the course.']);
    expect(findings?.map((f) => [f.rule, f.problem, f.suggestions[0]?.text])).toEqual([['UncountableNoun', 'informations', 'information']]);
  }, 60000);

  it('ignores a place of ours with the draft, and still marks the same slip elsewhere', async () => {
    const own = createChecker();
    const text = 'He gave me many advices. I like it.';
    const [before] = await own.check(BRITISH, [text]);
    const index = before?.findIndex((f) => f.rule === 'UncountableNoun') ?? -1;
    expect(index).toBeGreaterThanOrEqual(0);
    const ignored = await own.ignore(BRITISH, text, index);
    const settings = { ...BRITISH, ignored };
    const [after, elsewhere] = await own.check(settings, [text, 'They want advices.']);
    expect(after?.map((f) => f.rule)).not.toContain('UncountableNoun');
    expect(elsewhere?.map((f) => f.rule)).toContain('UncountableNoun');
    // An engine place ignored after it keeps ours.
    const spelt = 'I recieve many advices.';
    const [marked] = await own.check(settings, [spelt]);
    const both = await own.ignore(settings, spelt, marked?.findIndex((f) => f.rule === 'SpellCheck') ?? -1);
    const [left] = await own.check({ ...BRITISH, ignored: both }, [text, spelt]);
    expect(left?.map((f) => f.rule)).not.toContain('UncountableNoun');
  }, 60000);
});
