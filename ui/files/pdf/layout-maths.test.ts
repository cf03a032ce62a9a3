// @vitest-environment happy-dom
import { describe, expect, it } from 'vitest';
import { FaceSet, FONT_KEYS, type Face, type FontKey } from './fonts';
import { htmlBlocks } from './html-blocks';
import { markedEssay } from './marked-essay';
import { ISSUE_COLOURS } from './theme';
import { breakLines, fitText, type Token } from './tokens';

// Every character is as wide as the size; a superscript measures 0.62 of its token's size.
const measure = (_font: string, text: string, size: number) => Array.from(text).length * size;
const tok = (text: string, extra: Partial<Token> = {}): Token => ({ text, font: 'serif', size: 1, color: '#000', ...extra });
const texts = (lines: ReturnType<typeof breakLines>) => lines.map((line) => [line.pieces.map((p) => p.text).join(''), line.width]);

describe('breakLines', () => {
  it.each([
    ['fills greedily and drops the spaces at the break', [tok('aa bb cc')], 5, [['aa bb', 5], ['cc', 2]]],
    ['collapses white space and drops it at the start of a line', [tok('  aa \n\t bb')], 10, [['aa bb', 5]]],
    ['keeps a word wider than the column alone', [tok('a verylongword b')], 5, [['a', 1], ['verylongword', 12], ['b', 1]]],
    ['keeps the style of each token', [tok('ab '), tok('cd', { size: 2 })], 7, [['ab cd', 7]]],
    ['measures a superscript smaller', [tok('ab'), tok('12', { sup: true, size: 5 })], 8.2, [['ab12', 8.2]]],
    ['lets a trailing space stay until a word breaks the line', [tok('abc '), tok('de')], 4, [['abc', 3], ['de', 2]]],
  ])('%s', (_, tokens, width, expected) => {
    expect(texts(breakLines(tokens, width, measure))).toEqual(expected);
  });
});

describe('fitText', () => {
  const width = (text: string, size: number) => Array.from(text).length * size;
  it.each([
    ['keeps a string that fits', 'abcd', 10, 40, 5, { text: 'abcd', size: 10 }],
    ['shrinks in steps of 0.5 until it fits', 'abcdefgh', 10, 70, 5, { text: 'abcdefgh', size: 8.5 }],
    ['stops at the smallest size, then cuts with an ellipsis', 'abcdefghij', 10, 50, 8, { text: 'abcde…', size: 8 }],
    ['trims the space left before the ellipsis', 'ab  cdefghij', 1, 5, 1, { text: 'ab…', size: 1 }],
    ['stops cutting at four characters', 'abcde', 10, 1, 10, { text: 'abc…', size: 10 }],
  ])('%s', (_, text, size, max, min, expected) => {
    expect(fitText(width, text, size, max, min)).toEqual(expected);
  });

  it('cuts as two-then-one characters at a time would, for strings with spaces and wide letters', () => {
    const wide = (text: string, size: number) => Array.from(text).reduce((w, c) => w + (c === 'W' ? 2 : c === ' ' ? 0.5 : 1), 0) * size;
    const stepwise = (text: string, size: number, max: number) => {
      let chars = Array.from(text);
      while (chars.length > 4 && wide(chars.join(''), size) > max) chars = Array.from(chars.slice(0, -2).join('').trimEnd() + '…');
      return chars.join('');
    };
    let seed = 7;
    const next = () => (seed = (seed * 1103515245 + 12345) % 2 ** 31) / 2 ** 31;
    for (let k = 0; k < 300; k++) {
      const text = Array.from({ length: Math.floor(next() * 40) }, () => 'aW  b'[Math.floor(next() * 5)]).join('');
      const max = Math.floor(next() * 30);
      expect(fitText(wide, text, 1, max, 1).text, JSON.stringify([text, max])).toBe(stepwise(text, 1, max));
    }
  });

  it('measures a very long string a bounded number of times', () => {
    let measured = 0;
    const counting = (text: string, size: number) => {
      measured++;
      return width(text, size);
    };
    const fitted = fitText(counting, 'Model '.repeat(1000), 8.5, 339, 7);
    expect(fitted.size).toBe(7);
    expect(Array.from(fitted.text)).toHaveLength(48);
    expect(measured).toBeLessThan(60);
  });
});

describe('fontRuns', () => {
  const latin = new Set([...'abcO? -‘’'].map((c) => c.codePointAt(0) ?? 0));
  const cyrillic = new Set([...'абв'].map((c) => c.codePointAt(0) ?? 0));
  let reads = 0;
  const face = (set: Set<number>): Face => ({
    widthOfTextAtSize: (text, size) => Array.from(text).length * size,
    getCharacterSet: () => {
      reads += 1;
      return [...set];
    },
  });
  const faces = Object.fromEntries(FONT_KEYS.map((key) => [key, face(key.startsWith('cyr') ? cyrillic : latin)])) as Record<FontKey, Face>;
  const set = new FaceSet(faces);

  it.each([
    ['Cyrillic letters take the style’s Cyrillic face', 'sans', 'ab абв c', [['sans', 'ab '], ['cyrSans', 'абв'], ['sans', ' c']]],
    ['bold serif borrows the bold Cyrillic serif', 'serifBold', 'аa', [['cyrSerifBold', 'а'], ['serifBold', 'a']]],
    ['italic serif borrows the upright Cyrillic serif', 'serifItalic', 'а', [['cyrSerif', 'а']]],
    ['Uzbek turned comma and apostrophe become quotes', 'serif', 'Oʻbʼ', [['serif', 'O‘b’']]],
    ['special spaces and the minus sign are replaced', 'sans', 'a\u00a0b\u2003c\u2009a\u2212b\u2028c', [['sans', 'a b c a-b c']]],
    ['anything else missing prints as a question mark', 'serif', 'a😀b€', [['serif', 'a?b?']]],
  ])('%s', (_, style, text, runs) => {
    expect(set.fontRuns(style as 'sans', text).map((r) => [r.face, r.text])).toEqual(runs);
  });

  it('reads each character set once and measures run by run', () => {
    const before = reads;
    expect(set.textWidth('sans', 'ab абв', 2)).toBe(12);
    expect(reads).toBe(before);
  });
});

describe('htmlBlocks', () => {
  const summary = (html: string) =>
    htmlBlocks(html).map((b) => [b.kind, b.marker ?? '', b.tokens.map((t) => t.text).join('').replace(/\s+/g, ' ').trim()]);

  it('turns the content into blocks and drops the empty ones', () => {
    expect(
      summary(
        '<p data-hint="h"><br></p><h2>Head</h2><h3>Sub</h3><p>One <b>two</b></p><ul><li>x</li><li> </li><li>y</li></ul>' +
          '<ol><li>first<ol><li>inner</li><li>more</li></ol></li><li>second</li></ol><blockquote>q</blockquote>loose <i>text</i>',
      ),
    ).toEqual([
      ['h2', '', 'Head'],
      ['h2', '', 'Sub'],
      ['p', '', 'One two'],
      ['item', '•', 'x'],
      ['item', '•', 'y'],
      ['item', '1.', 'first inner more'],
      ['item', '2.', 'second'],
      ['quote', '', 'q'],
      ['p', '', 'loose text'],
    ]);
  });

  it('styles tokens by their inline elements', () => {
    const [block] = htmlBlocks('<p>a <strong>b <em>c</em></strong> <em>d</em> <u>e</u><br>f</p>');
    expect(block?.tokens.map((t) => [t.text, t.font, t.underline ?? false])).toEqual([
      ['a ', 'serif', false],
      ['b ', 'serifBold', false],
      ['c', 'serifBold', false],
      [' ', 'serif', false],
      ['d', 'serifItalic', false],
      [' ', 'serif', false],
      ['e', 'serif', true],
      [' ', 'serif', false],
      ['f', 'serif', false],
    ]);
    expect(block?.tokens.every((t) => t.size === 11.5)).toBe(true);
  });
});

describe('markedEssay', () => {
  it('numbers passages by their place in the text, skipping a quotation that is not there', () => {
    const text = 'First line\nstill first.\n\nThe cat sat on the mat.';
    const issues = [
      { quote: 'the mat', type: 'grammar' as const },
      { quote: 'not in the text', type: 'task' as const },
      { quote: 'still first', type: 'spelling' as const },
    ];
    const numbers = new Map<number, number>();
    const paragraphs = markedEssay(text, issues, numbers);
    expect([...numbers.entries()].sort()).toEqual([[0, 2], [2, 1]]);
    expect(paragraphs.map((p) => p.map((t) => [t.text, t.mark ?? null, t.sup ?? false]))).toEqual([
      [['First line ', null, false], ['still first', ISSUE_COLOURS.spelling, false], ['1', null, true], ['.', null, false]],
      [['The cat sat on ', null, false], ['the mat', ISSUE_COLOURS.grammar, false], ['2', null, true], ['.', null, false]],
    ]);
    expect(paragraphs[1]?.[2]).toMatchObject({ font: 'sansBold', size: 11, color: ISSUE_COLOURS.grammar });
  });

  it('numbers a passage across a paragraph break once, after its end', () => {
    const numbers = new Map<number, number>();
    const paragraphs = markedEssay('one two\n\nthree four', [{ quote: 'two\n\nthree', type: 'style' }], numbers);
    expect(paragraphs.map((p) => p.map((t) => t.text))).toEqual([['one ', 'two'], ['three', '1', ' four']]);
  });
});
