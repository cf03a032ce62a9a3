// @vitest-environment happy-dom
import { describe, expect, it } from 'vitest';
import { cleanContent } from './clean-content';
import { normaliseDocument } from './document';
import { manuscriptText, readManuscript } from './manuscript';

describe('cleanContent', () => {
  it.each([
    ['<script>alert(1)</script><p onclick="x()">kept</p>', '<p>kept</p>'],
    ['<div class="a">one<b>two</b></div>', '<p>one<b>two</b></p>'],
    ['<h1>Title <em>here</em></h1><p>x</p>', 'Title <em>here</em><p>x</p>'],
    ['<table><tr><td><i>cell</i></td></tr></table>', '<i>cell</i>'],
    ['<p><a href="javascript:alert(1)">t</a></p>', '<p><a rel="noreferrer noopener" target="_blank">t</a></p>'],
    ['<a href=" HTTPS://ok.example/ " title="x">t</a>', '<a href=" HTTPS://ok.example/ " rel="noreferrer noopener" target="_blank">t</a>'],
    ['<p data-label="Intro" data-hint="Say it" data-x="1" style="text-align: Center;">a</p>', '<p data-label="Intro" data-hint="Say it" style="text-align: Center;">a</p>'],
    ['<p style="color:red">a</p><span data-hint="h">b</span>', '<p>a</p><span>b</span>'],
    ['<p>a<img src="x" onerror="globalThis.__ran=1"><svg><script>1</script></svg></p>', '<p>a</p>'],
    ['<font><font>deep</font></font>', 'deep'],
  ])('%s', (html, clean) => {
    expect(cleanContent(html)).toBe(clean);
    expect((globalThis as { __ran?: number }).__ran).toBeUndefined();
  });
});

describe('readManuscript', () => {
  const NOW = 1_741_000_000_000;
  const source = normaliseDocument({ id: 'draft-1', title: 'Essay', content: '<p>one two</p>', assessments: [{ id: 'a1', result: {} }] }, NOW);
  if (!source) throw new Error('fixture');
  const text = manuscriptText({ ...source, filePath: '/x.writer', pending: { id: 'p' } });

  it('refuses what is not a manuscript', () => {
    expect(() => readManuscript('{"format":"writer.library","documents":[]}', '/a.writer', [], NOW)).toThrow();
    expect(() => readManuscript('{"format":"writer.manuscript"}', '/a.writer', [], NOW)).toThrow();
    expect(() => readManuscript('{"format":"writer.manuscript","document":{"title":"x"}}', '/a.writer', [], NOW)).not.toThrow();
    expect(() => readManuscript('nope', '/a.writer', [], NOW)).toThrow();
  });

  it('keeps the id of the document linked to the same path and makes a new one otherwise', () => {
    const first = readManuscript(text, '/home/s/Essay.writer', [], NOW);
    expect(first).toMatchObject({ id: `file-${NOW.toString(36)}`, filePath: '/home/s/Essay.writer', updatedAt: NOW, pending: null, words: 2 });
    expect(first.assessments.map((a) => a.id)).toEqual(['a1']);
    expect(readManuscript(text, '/home/s/Essay.writer', [first], NOW + 5).id).toBe(first.id);
    expect(readManuscript(text, '/home/s/Copy.writer', [first], NOW + 5).id).not.toBe(first.id);
  });

  it('links only to a full path', () => {
    expect(readManuscript(text, 'Essay.writer', [], NOW)).not.toHaveProperty('filePath');
    expect(readManuscript(text, 'C:\\Users\\s\\Essay.writer', [], NOW).filePath).toBe('C:\\Users\\s\\Essay.writer');
  });
});
