import { describe, expect, it } from 'vitest';
import { createChecker, suggestionOf } from './checker';
import type { EngineSettings, Finding } from './protocol';

const BRITISH: EngineSettings = { dialect: 'british', words: [], ignored: '' };

/** The text once a suggestion's text takes the finding's place, as the card applies it. */
const applied = (text: string, finding: Finding, index = 0) =>
  text.slice(0, finding.start) + (finding.suggestions[index]?.text ?? '') + text.slice(finding.end);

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
    const [findings] = await createChecker().check(BRITISH, [text]);
    const finding = findings?.find((f) => f.rule === rule);
    expect(finding?.suggestions[0]).toEqual({ kind, text: shown });
    expect(finding && applied(text, finding)).toBe(fixed);
  }, 60000);
});
