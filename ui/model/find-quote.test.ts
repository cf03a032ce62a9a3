// @vitest-environment happy-dom
import { describe, expect, it } from 'vitest';
import { textWithSegments } from './text';
import { findQuote, locateIssue, rangeFromOffsets } from './find-quote';

function sheet(html: string): HTMLElement {
  const root = document.createElement('div');
  root.innerHTML = html;
  return root;
}

describe('findQuote', () => {
  it.each([
    ['the one nearest to the hint', 'ab ab ab', 'ab', 4, 3],
    ['the earlier one on a tie', 'ab__ab', 'ab', 2, 0],
    ['overlapping occurrences too', 'aaaa', 'aa', 2, 2],
    ['the first one for a hint of 0', 'x is x', 'x', 0, 0],
    ['nothing for an empty quote', 'abc', '', 0, -1],
    ['nothing when absent', 'abc', 'd', 0, -1],
    ['straight quotes in a text with curly ones', 'it’s “fine”', 'it\'s "fine"', 0, 0],
    ['curly quotes in a text with straight ones', 'so \'it\'s\' ok', '‘it’s’', 0, 3],
  ])('finds %s', (_, text, quote, near, at) => {
    expect(findQuote(text, quote, near)).toBe(at);
  });
});

describe('rangeFromOffsets', () => {
  const root = sheet('<p>First <b>bold</b> line.</p><p>Second line.</p>');
  const { text, segments } = textWithSegments(root);

  it('spans elements inside a paragraph', () => {
    const at = text.indexOf('First bold');
    expect(rangeFromOffsets(segments, at, at + 'First bold'.length)?.toString()).toBe('First bold');
  });

  it('runs from one paragraph’s text into the next', () => {
    const at = text.indexOf('line.\n\nSecond');
    const range = rangeFromOffsets(segments, at, at + 'line.\n\nSecond'.length);
    expect(range?.startContainer.textContent).toBe(' line.');
    expect(range?.endContainer.textContent).toBe('Second line.');
    expect(range?.endOffset).toBe('Second'.length);
  });

  it('gives nothing for a passage that begins or ends on the break', () => {
    const brk = text.indexOf('\n\n');
    expect(rangeFromOffsets(segments, brk, brk + 4)).toBeNull();
    expect(rangeFromOffsets(segments, brk - 3, brk + 1)).toBeNull();
  });
});

describe('locateIssue', () => {
  it('prefers the occurrence nearest to where the quotation stood in the assessed text', () => {
    const root = sheet('<p>New start. It are good. Then it are good again.</p>');
    const assessed = 'Then it are good again.';
    const range = locateIssue(root, { quote: 'it are good' }, assessed);
    const text = textWithSegments(root).text;
    expect(range?.startOffset).toBe(text.lastIndexOf('it are good'));
  });

  it('starts from the beginning when the assessed text lacks the quotation', () => {
    const root = sheet('<p>it are good, it are good</p>');
    expect(locateIssue(root, { quote: 'it are good' }, 'something else')?.startOffset).toBe(0);
  });

  it('finds nothing once the passage is edited away', () => {
    expect(locateIssue(sheet('<p>It is good.</p>'), { quote: 'It are' }, 'It are good.')).toBeNull();
  });
});
