// @vitest-environment happy-dom
import { describe, expect, it } from 'vitest';
import { countWords, htmlToText, textWithSegments } from './words';

describe('countWords', () => {
  it.each([
    ["don't", 1],
    ['well-being', 1],
    ['e.g.', 1],
    ['3.5', 1],
    ['U.S.', 1],
    ['O‘zbek', 1],
    ['1,000', 2],
    ['20:00', 2],
    ['either/or', 2],
    ['word—word', 2],
    ['a_b', 2],
    ['Привет, как дела', 3],
    ['--- ... !!!', 0],
    ["'quoted'", 1],
    ['e\u0301', 1],
    ['e\u0301te', 2],
    ['', 0],
  ])('%j has %d', (text, n) => {
    expect(countWords(text)).toBe(n);
  });
});

describe('htmlToText', () => {
  it.each([
    ['<p>one</p><p>two<br>three</p>', 'one\n\ntwo\nthree'],
    ['<p>one</p>\n  <p>two</p>', 'one\n\ntwo'],
    ['<p><b>foot</b>ball and <b>a</b> <i>b</i></p>', 'football and a b'],
    ['<p>a\u00a0b</p>', 'a b'],
    ['', ''],
  ])('%j', (html, text) => {
    expect(htmlToText(html)).toBe(text);
  });

  it('never loads or runs what it parses', () => {
    expect(htmlToText('<img src="x" onerror="globalThis.__ran = true"><p>ok</p>')).toBe('ok');
    expect((globalThis as { __ran?: boolean }).__ran).toBeUndefined();
  });

  it('keeps a no-break space\'s length in the segment map', () => {
    const div = document.createElement('div');
    div.innerHTML = '<p>a\u00a0b</p><p>c</p>';
    const { text, segments } = textWithSegments(div);
    expect(text).toBe('a b\n\nc');
    expect(segments.map(({ start, end }) => [start, end])).toEqual([
      [0, 3],
      [5, 6],
    ]);
  });
});
