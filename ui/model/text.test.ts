// @vitest-environment happy-dom
import { describe, expect, it } from 'vitest';
import { countWords } from './words';
import { excerpt } from './excerpt';
import { htmlToText, textWithSegments, wordCountOfHtml } from './text';

describe('countWords', () => {
  it.each([
    ["don't", 1],
    ['well-being', 1],
    ['e.g.', 1],
    ['3.5', 1],
    ['U.S.', 1],
    ['O‘zbek', 1],
    ['Oʻzbekiston gʻalaba maʼno sanʼat', 4],
    ['oʻ gʻ', 2],
    ['1,000', 2],
    ['20:00', 2],
    ['either/or', 2],
    ['word—word', 2],
    ['a_b', 2],
    ['Привет, как дела', 3],
    ['--- ... !!!', 0],
    ['— – …', 0],
    ["'quoted'", 1],
    ['‘quoted’ and “double”', 3],
    ['e\u0301', 1],
    ['e\u0301te', 2],
    ['one\u00a0two', 2],
    ['one\u2003two', 2],
    ['٣ كلمات', 2],
    ['ünter-über café', 2],
    ['', 0],
    [null, 0],
    [undefined, 0],
  ])('%j has %d', (text, n) => {
    expect(countWords(text)).toBe(n);
  });

  it('gives the same answer twice in a row (the pattern keeps no state between calls)', () => {
    expect([countWords('a b c'), countWords('a b c')]).toEqual([3, 3]);
  });
});

describe('htmlToText', () => {
  it.each([
    ['<p>one</p><p>two<br>three</p>', 'one\n\ntwo\nthree'],
    ['<p>one</p>\n  <p>two</p>', 'one\n\ntwo'],
    ['<p><b>foot</b>ball and <b>a</b> <i>b</i></p>', 'football and a b'],
    ['<p>a\u00a0b</p>', 'a b'],
    ['<p>x<br><br>y</p>', 'x\ny'],
    ['<ul><li>one</li><li><p>two</p></li></ul>', 'one\n\ntwo'],
    ['<p data-label="Intro" data-hint="Say it"><br></p><p>text</p>', 'text'],
    ['loose <b>text</b>', 'loose text'],
    ['', ''],
    [null, ''],
  ])('%j', (html, text) => {
    expect(htmlToText(html)).toBe(text);
  });

  it('counts the two-paragraph example as three words', () => {
    expect(wordCountOfHtml('<p>one</p><p>two<br>three</p>')).toBe(3);
  });

  it('never loads or runs what it parses', () => {
    expect(htmlToText('<img src="x" onerror="globalThis.__ran = true"><p>ok</p>')).toBe('ok');
    expect((globalThis as { __ran?: boolean }).__ran).toBeUndefined();
  });
});

describe('textWithSegments', () => {
  it('maps every text node to its place, a no-break space keeping its length', () => {
    const div = document.createElement('div');
    div.innerHTML = '<p>a\u00a0b</p>\n<p><b>c</b>d<br>e</p>';
    const { text, segments } = textWithSegments(div);
    expect(text).toBe('a b\n\ncd\ne');
    expect(segments.map(({ node, start, end }) => [node.nodeValue, start, end])).toEqual([
      ['a\u00a0b', 0, 3],
      ['c', 5, 6],
      ['d', 6, 7],
      ['e', 8, 9],
    ]);
    for (const { node, start, end } of segments) expect(text.slice(start, end)).toBe(node.nodeValue?.replace(/\u00a0/g, ' '));
  });

  it('starts and ends with text, never with a separator', () => {
    const div = document.createElement('div');
    div.innerHTML = '<p><br></p><p>only</p><p><br></p>';
    expect(textWithSegments(div).text).toBe('only');
  });
});

describe('excerpt', () => {
  const long = 'word '.repeat(60).trim();
  it.each([
    ['short stays whole', '<p>Short  text\nhere</p>', 220, 'Short text here'],
    ['cut inside a word drops it', '<p>alpha beta gamma</p>', 13, 'alpha beta…'],
    ['cut at a word end drops it too', '<p>alpha beta gamma</p>', 10, 'alpha…'],
    ['cut after a space', '<p>alpha beta gamma</p>', 11, 'alpha beta…'],
    ['paragraphs on one line', '<p>one</p><p>two</p>', 220, 'one two'],
    ['no whitespace keeps every unit', `<p>${'x'.repeat(230)}</p>`, 220, `${'x'.repeat(220)}…`],
    ['default length', `<p>${long}</p>`, undefined, `${long.slice(0, 219)}…`],
  ])('%s', (_name, html, max, expected) => {
    expect(excerpt(html, max)).toBe(expected);
  });
});
