// @vitest-environment happy-dom
import { describe, expect, it } from 'vitest';
import en from '../../i18n/catalogues/en';
import ru from '../../i18n/catalogues/ru';
import uz from '../../i18n/catalogues/uz';
import { fmt } from '../../i18n/formatters';
import { besideCorrections, createBlockChecks, markAt, type CheckEngineLike } from './block-checks';
import { checkExplanation, checkType } from './kinds';
import { LEARNER_RULES } from './learner-rules';
import type { EngineSettings, Finding } from './protocol';

const SETTINGS: EngineSettings = { dialect: 'british', words: [], ignored: '' };

/** An engine that marks every "teh" and records which texts it was sent. */
function fakeEngine() {
  const sent: string[][] = [];
  const engine: CheckEngineLike = {
    check(_settings, texts) {
      sent.push([...texts]);
      return Promise.resolve(
        texts.map((text) => {
          const found: Finding[] = [];
          for (let at = text.indexOf('teh'); at >= 0; at = text.indexOf('teh', at + 1)) {
            found.push({ start: at, end: at + 3, rule: 'SpellCheck', kind: 'Spelling', message: 'x', problem: 'teh', suggestions: [{ kind: 'replace', text: 'the' }] });
          }
          return found;
        }),
      );
    },
  };
  return { engine, sent };
}

function manuscript(html: string): HTMLElement {
  const root = document.createElement('div');
  root.innerHTML = html;
  document.body.replaceChildren(root);
  return root;
}

const words = (checks: ReturnType<typeof createBlockChecks>) => checks.marks().map((m) => [m.range.toString(), m.range.startContainer.parentElement?.tagName]);

describe('block checks', () => {
  it('sends only the blocks whose text changed, and keeps the others marked', async () => {
    const root = manuscript('<p>teh one</p><p>two <b>teh</b> end</p><p>three</p>');
    const { engine, sent } = fakeEngine();
    const checks = createBlockChecks(root, engine);
    await checks.refresh(SETTINGS);
    expect(sent).toEqual([['teh one', 'two teh end', 'three']]);
    expect(words(checks)).toEqual([['teh', 'P'], ['teh', 'B']]);

    root.children[2]!.textContent = 'three teh';
    await checks.refresh(SETTINGS);
    expect(sent[1]).toEqual(['three teh']);
    expect(words(checks)).toEqual([['teh', 'P'], ['teh', 'B'], ['teh', 'P']]);

    // Nothing changed: nothing is sent.
    await checks.refresh(SETTINGS);
    expect(sent).toHaveLength(2);
  });

  it('keeps a mark on its words when an earlier block grows, and drops an edited block until it is checked again', async () => {
    const root = manuscript('<p>first</p><p>a teh b</p>');
    const { engine, sent } = fakeEngine();
    const checks = createBlockChecks(root, engine);
    await checks.refresh(SETTINGS);
    root.children[0]!.textContent = 'first and a much longer opening';
    expect(words(checks)).toEqual([['teh', 'P']]);
    root.children[1]!.firstChild!.nodeValue = 'a tehx b';
    expect(words(checks)).toEqual([]);
    await checks.refresh(SETTINGS);
    expect(sent.at(-1)).toEqual(['first and a much longer opening', 'a tehx b']);
    expect(words(checks)).toEqual([['teh', 'P']]);
  });

  it('checks every block again when the settings change, and nothing is marked from a failed check', async () => {
    const root = manuscript('<p>teh</p><p>teh</p>');
    const { engine, sent } = fakeEngine();
    const checks = createBlockChecks(root, engine);
    await checks.refresh(SETTINGS);
    await checks.refresh({ ...SETTINGS, words: ['teh'] });
    expect(sent).toHaveLength(2);
    expect(sent[1]).toHaveLength(2);

    const failing = createBlockChecks(root, { check: () => Promise.resolve(null) });
    expect(await failing.refresh(SETTINGS)).toBe(false);
    expect(failing.marks()).toEqual([]);
  });

  const marked = (n: number) => Array.from({ length: n }, () => ['teh', 'P']);
  it.each([
    ['the blocks on screen', [1, 3], [['b teh'], ['d teh'], ['teh a', 'c', 'teh e teh']], [1, 2]],
    ['every block', [0, 1, 2, 3, 4], [['teh a'], ['b teh'], ['c'], ['d teh'], ['teh e teh']], [1, 2, 2, 3]],
    ['no block', [], [['teh a', 'b teh', 'c', 'd teh', 'teh e teh']], []],
  ])('with %s seen, sends those first one by one, reports each marked, and ends with the same marks as one check of all', async (_, seen, batches, early) => {
    const html = '<p>teh a</p><p>b teh</p><p>c</p><p>d teh</p><p>teh e teh</p>';
    const whole = createBlockChecks(manuscript(html), fakeEngine().engine);
    await whole.refresh(SETTINGS);
    const expected = words(whole);

    const root = manuscript(html);
    const { engine, sent } = fakeEngine();
    const checks = createBlockChecks(root, engine);
    const painted: (string | undefined)[][][] = [];
    const first = (el: Element) => seen.includes([...root.children].indexOf(el));
    expect(await checks.refresh(SETTINGS, first, () => painted.push(words(checks)))).toBe(true);
    expect(sent).toEqual(batches);
    expect(painted).toEqual(early.map(marked));
    expect(words(checks)).toEqual(expected);
  });

  it('leaves out marks under a centre correction and finds the mark at a caret', async () => {
    const root = manuscript('<p>teh cat and teh dog</p>');
    const checks = createBlockChecks(root, fakeEngine().engine);
    await checks.refresh(SETTINGS);
    const marks = checks.marks();
    const text = root.querySelector('p')!.firstChild!;
    const correction = document.createRange();
    correction.setStart(text, 10);
    correction.setEnd(text, 15);
    expect(besideCorrections(marks, [correction]).map((m) => m.finding.start)).toEqual([0]);
    expect(markAt(marks, text, 1)?.finding.start).toBe(0);
    expect(markAt(marks, text, 13)?.finding.start).toBe(12);
    expect(markAt(marks, text, 6)).toBeNull();
  });
});

describe('check kinds', () => {
  it.each([
    ['Spelling', 'spelling'],
    ['Typo', 'spelling'],
    ['Agreement', 'grammar'],
    ['BoundaryError', 'grammar'],
    ['Nonstandard', 'grammar'],
    ['Eggcorn', 'vocabulary'],
    ['WordChoice', 'vocabulary'],
    ['Capitalization', 'punctuation'],
    ['Formatting', 'punctuation'],
    ['Repetition', 'style'],
    ['Miscellaneous', 'style'],
    ['SomethingNew', 'style'],
  ])('%s is %s', (kind, type) => {
    expect(checkType(kind)).toBe(type);
  });

  it.each([
    [{ rule: 'SpellCheck', message: 'Did you mean to spell `recieve` this way?', problem: 'recieve' }, '“recieve” looks misspelt.', 'receive — not recieve'],
    [{ rule: 'AnA', message: 'Incorrect indefinite article.', problem: 'a' }, en.checks.rules.AnA.text, 'an apple, a university'],
    [{ rule: 'PluralSubjectVerb', message: 'x', problem: 'thinks' }, 'After a plural subject, or “I”, the verb has no -s.', 'people think — not people thinks'],
    [{ rule: 'SomethingNew', message: 'A message the app does not know.', problem: 'w' }, 'A message the app does not know.', ''],
    // The engine's code-style backticks never reach the student.
    [{ rule: 'Other', message: '`About` is redundant', problem: 'w' }, '“About” is redundant', ''],
    [{ rule: 'ToTo', message: 'Is the second `to` supposed to be `do` or not there at all?', problem: 'w' }, 'Is the second “to” supposed to be “do” or not there at all?', ''],
    // A rule name that is a property of every object is not a rule of ours.
    [{ rule: 'toString', message: 'Engine text.', problem: 'w' }, 'Engine text.', ''],
  ])('%o is explained as "%s"', (finding, text, example) => {
    expect(checkExplanation(finding, en.checks.rules, fmt)).toEqual({ text, example });
  });

  it.each([['en', en], ['ru', ru], ['uz', uz]] as const)('every rule of ours is explained in %s', (_lang, catalogue) => {
    for (const rule of LEARNER_RULES) expect(catalogue.checks.rules, rule.name).toHaveProperty([rule.name]);
  });
});
