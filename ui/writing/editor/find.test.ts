// @vitest-environment happy-dom
import { describe, expect, it } from 'vitest';
import { findInText, replacedHtml } from './find';

const sheet = (html: string) => {
  const root = document.createElement('div');
  root.innerHTML = html;
  return root;
};

describe('findInText', () => {
  it.each<[string, string, string, boolean, string[]]>([
    ['case set aside', '<p>City and city and CITY</p>', 'city', false, ['City', 'city', 'CITY']],
    ['case kept', '<p>City and city and CITY</p>', 'city', true, ['city']],
    ['every apostrophe is one sign', '<p>Oʻzbek, O‘zbek, O’zbek, O`zbek, Oʼzbek</p>', "o'zbek", false, ['Oʻzbek', 'O‘zbek', 'O’zbek', 'O`zbek', 'Oʼzbek']],
    ['across formatting', '<p>a <strong>ci</strong>ty here</p>', 'city', false, ['city']],
    ['not across a paragraph end', '<p>one ci</p><p>ty two</p>', 'city', false, []],
    ['after a letter whose lower case is longer', '<p>İstanbul city</p>', 'city', false, ['city']],
    ['no overlaps', '<p>aaaa</p>', 'aa', false, ['aa', 'aa']],
    ['nothing to find', '<p>text</p>', '', false, []],
  ])('%s', (_name, html, query, keepCase, expected) => {
    expect(findInText(sheet(html), query, keepCase).map((r) => r.toString())).toEqual(expected);
  });
});

describe('replacedHtml', () => {
  it('replaces within each block, keeping its formatting and marks, and escapes what it puts in', () => {
    const root = sheet('<p class="is-active">A city</p><p data-label="Body">the <strong>City</strong> grows</p>');
    expect(replacedHtml([...root.childNodes], 'city', '<town>')).toBe(
      '<p>A &lt;town&gt;</p><p data-label="Body">the <strong>&lt;town&gt;</strong> grows</p>',
    );
    // The live blocks are left as they were.
    expect(root.textContent).toBe('A citythe City grows');
  });
});
