// @vitest-environment happy-dom
import { describe, expect, it } from 'vitest';
import { blockOf, keepUnchanged, manuscriptBlocks, measureManuscript, paragraphCount, type EditorStats } from './measure';
import { readingMinutes, targetProgress } from './goals';
import { htmlToText, wordCountOfHtml } from '../../model/text';
import { countWords } from '../../model/words';

function manuscript(html: string): HTMLElement {
  const el = document.createElement('div');
  el.innerHTML = html;
  return el;
}

describe('measureManuscript', () => {
  it('measures an empty editor as one empty block and no paragraphs', () => {
    const stats = measureManuscript(manuscript('<p><br></p>'), 0);
    expect(stats).toEqual({ words: 0, characters: 0, blocks: [{ label: '', words: 0, hinted: false, empty: true }], active: 0 });
    expect(paragraphCount(stats)).toBe(0);
    expect(readingMinutes(stats.words)).toBe(1);
  });

  it('labels blocks by section label or first six words, and counts characters without whitespace', () => {
    const el = manuscript(
      '<p data-label="Intro" data-hint="Say it">Cities\u00a0grow fast.</p>' +
        '<p data-hint="Start writing…"><br></p>' +
        '<h2>  One two three four five six seven </h2>' +
        '<blockquote>quoted</blockquote>',
    );
    const stats = measureManuscript(el, 2);
    expect(stats.blocks).toEqual([
      { label: 'Intro', words: 3, hinted: true, empty: false },
      { label: '', words: 0, hinted: true, empty: true },
      { label: 'One two three four five six', words: 7, hinted: false, empty: false },
      { label: 'quoted', words: 1, hinted: false, empty: false },
    ]);
    expect(stats.words).toBe(11);
    expect(stats.characters).toBe('Citiesgrowfast.'.length + 'Onetwothreefourfivesixseven'.length + 6);
    expect(stats.active).toBe(2);
    expect(paragraphCount(stats)).toBe(3);
  });

  it('measures a list item holding a paragraph once, and leaves text outside blocks out', () => {
    const el = manuscript('loose words <ul><li><p>one two</p></li><li>three</li></ul><ol><li>four</li></ol>');
    const stats = measureManuscript(el);
    expect(stats.blocks.map((b) => b.words)).toEqual([2, 1, 1]);
    expect(stats.words).toBe(4);
  });

  it('finds the active block during the pass when given its element', () => {
    const el = manuscript('<p>a</p><ul><li><p>b</p></li></ul><p>c</p>');
    const [, item, last] = manuscriptBlocks(el);
    expect(measureManuscript(el, 0, item).active).toBe(1);
    expect(measureManuscript(el, 0, last).active).toBe(2);
    expect(measureManuscript(el, 0, null).active).toBe(0);
  });
});

describe('nested blocks', () => {
  // The editor's measure, its outline rows, the stored count and the text sent for assessment must agree.
  it.each([
    ['a paragraph in a quotation', '<blockquote><p>one two</p></blockquote>', [['one two', 2]]],
    ['a paragraph in a list item', '<li><p>one two</p></li>', [['one two', 2]]],
    ['paragraphs in an item of a list', '<ul><li><p>one</p><p>two three</p></li><li>four</li></ul>', [['one', 1], ['two three', 2], ['four', 1]]],
    ['a list in a list item', '<ul><li>one<ul><li>two three</li></ul></li><li>four</li></ul>', [['one', 1], ['two three', 2], ['four', 1]]],
    ['a quotation in a quotation', '<blockquote><blockquote><p>deep words</p></blockquote></blockquote>', [['deep words', 2]]],
    ['a division around blocks', '<div><p>one</p><blockquote>two three</blockquote></div>', [['one', 1], ['two three', 2]]],
    ['text beside blocks in a quotation', '<blockquote>said <p>one two</p> then</blockquote>', [['said then', 2], ['one two', 2]]],
    ['text beside a paragraph in a list item', '<ul><li>first<p>one two</p></li></ul>', [['first', 1], ['one two', 2]]],
    ['a line break inside a paragraph', '<p>two<br>three</p>', [['two three', 2]]],
  ])('%s', (_name, html, rows) => {
    const stats = measureManuscript(manuscript(html));
    expect(stats.blocks.map((b) => [b.label, b.words])).toEqual(rows);
    const total = rows.reduce((sum, [, words]) => sum + Number(words), 0);
    expect(stats.words).toBe(total);
    expect(wordCountOfHtml(html)).toBe(total);
    expect(countWords(htmlToText(html))).toBe(total);
  });
});

describe('blockOf', () => {
  const el = manuscript('<p id="p"><b>bold <i id="i">deep</i></b></p><ul><li id="li"><p id="inner">x</p></li></ul><blockquote id="q">q</blockquote>');
  const byId = (id: string) => el.querySelector(`#${id}`) as Element;
  it.each([
    ['i', 'p'],
    ['inner', 'inner'],
    ['q', 'q'],
  ])('a node inside #%s belongs to #%s', (inside, block) => {
    expect(blockOf(byId(inside).firstChild, el)).toBe(byId(block));
  });

  it('gives nothing for the manuscript itself or a node outside it', () => {
    expect(blockOf(el, el)).toBeNull();
    expect(blockOf(document.body, el)).toBeNull();
  });
});

describe('readingMinutes', () => {
  it.each([
    [0, 1],
    [329, 1],
    [330, 2],
    [550, 3],
    [5000, 23],
  ])('%d words read in %d min', (words, minutes) => {
    expect(readingMinutes(words)).toBe(minutes);
  });
});

describe('targetProgress', () => {
  it.each([
    [120, 0, { state: 'none', fraction: 0, toGo: 0 }],
    [0, 250, { state: 'toGo', fraction: 0, toGo: 250 }],
    [125, 250, { state: 'toGo', fraction: 0.5, toGo: 125 }],
    [249, 250, { state: 'toGo', fraction: 249 / 250, toGo: 1 }],
    [250, 250, { state: 'reached', fraction: 1, toGo: 0 }],
    [400, 250, { state: 'reached', fraction: 1, toGo: 0 }],
  ])('%d words of %d', (words, target, expected) => {
    expect(targetProgress(words, target)).toEqual(expected);
  });
});

describe('measureManuscript while typing', () => {
  it('follows every change of a block, whatever it measured before', () => {
    const el = manuscript('<p>one two</p><p data-label="Intro">three</p>');
    const [first, second] = manuscriptBlocks(el);
    expect(measureManuscript(el).words).toBe(3);
    (first as Element).textContent = 'one two four';
    expect(measureManuscript(el).blocks[0]).toEqual({ label: 'one two four', words: 3, hinted: false, empty: false });
    second?.removeAttribute('data-label');
    (first as Element).innerHTML = '<br>';
    expect(measureManuscript(el).blocks).toEqual([
      { label: '', words: 0, hinted: false, empty: true },
      { label: 'three', words: 1, hinted: false, empty: false },
    ]);
  });
});

describe('keepUnchanged', () => {
  const block = (label: string, words: number) => ({ label, words, hinted: false, empty: words === 0 });
  const last = { words: 3, characters: 12, active: 0, blocks: [block('one two', 2), block('three', 1)] };
  const cases: [string, EditorStats, 'last' | 'its blocks' | 'next'][] = [
    ['nothing changed', { ...last, blocks: [block('one two', 2), block('three', 1)] }, 'last'],
    ['a letter typed mid-word', { ...last, characters: 13, blocks: [block('one two', 2), block('three', 1)] }, 'its blocks'],
    ['the caret in another block', { ...last, active: 1, blocks: [block('one two', 2), block('three', 1)] }, 'its blocks'],
    ['a word more', { ...last, words: 4, characters: 16, blocks: [block('one two', 2), block('three four', 2)] }, 'next'],
    ['a block more', { ...last, blocks: [block('one two', 2), block('three', 1), block('', 0)] }, 'next'],
  ];
  it.each(cases)('%s', (_, next, kept) => {
    const out = keepUnchanged(last, next);
    expect(out).toEqual(next);
    expect(out === last).toBe(kept === 'last');
    expect(out.blocks === last.blocks).toBe(kept !== 'next');
  });
});
