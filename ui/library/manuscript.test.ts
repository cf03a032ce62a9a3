// @vitest-environment happy-dom
import { describe, expect, it } from 'vitest';
import { cleanContent, isCleanContent, MAX_NESTING } from './clean-content';
import { normaliseDocument } from './document';
import { baseName, manuscriptText, readManuscript } from './manuscript';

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

/** The deepest chain of elements under `root`, walked without recursion. */
function depthOf(html: string, selector = '*'): number {
  const root = document.createElement('div');
  root.innerHTML = html;
  let deepest = 0;
  const walk: [Element, number][] = [[root, 0]];
  for (let next = walk.pop(); next; next = walk.pop()) {
    const [element, depth] = next;
    deepest = Math.max(deepest, depth);
    for (const child of element.children) walk.push([child, child.matches(selector) ? depth + 1 : depth]);
  }
  return deepest;
}

const nested = (open: string[], text: string): string =>
  `${open.map((tag) => `<${tag}>`).join('')}${text}${[...open].reverse().map((tag) => `</${tag}>`).join('')}`;
const repeat = (tags: string[], times: number): string[] => Array.from({ length: times }, (_, i) => tags[i % tags.length]!);

describe('cleanContent and deep nesting', () => {
  it.each([
    ['b 200,000 deep', 'b', `<p>${nested(repeat(['b'], 200_000), 'deep')}</p>`],
    ['b, i and span taking turns 50,000 deep', 'b, i, span', nested(repeat(['b', 'i', 'span'], 50_000), 'deep')],
    ['a blockquote 20,000 deep', 'blockquote', nested(repeat(['blockquote'], 20_000), 'deep')],
    ['unknown tags 30,000 deep around b', 'b', nested([...repeat(['font'], 30_000), ...repeat(['b'], 40)], 'deep')],
    ['a div 10,000 deep', 'p', nested(repeat(['div'], 10_000), 'deep')],
  ])('flattens %s: no more than the limit of "%s" levels, the text kept', (_name, selector, html) => {
    const clean = cleanContent(html);
    expect(depthOf(clean, selector)).toBeLessThanOrEqual(MAX_NESTING);
    expect(depthOf(clean)).toBeLessThanOrEqual(2 * MAX_NESTING);
    const root = document.createElement('div');
    root.innerHTML = clean;
    expect(root.textContent).toBe('deep');
  });

  it.each([
    [MAX_NESTING, MAX_NESTING],
    [MAX_NESTING + 1, MAX_NESTING],
  ])('keeps inline formatting %i deep at %i levels', (levels, kept) => {
    const clean = cleanContent(`<p>${nested(repeat(['em'], levels), 'x')}</p>`);
    expect(depthOf(clean, 'em')).toBe(kept);
    expect(clean).toBe(`<p>${nested(repeat(['em'], kept), 'x')}</p>`);
  });

  it('removes what a deep nesting hides and keeps the line break inside it', () => {
    const clean = cleanContent(nested(repeat(['b'], 5_000), 'a<br><iframe src="lumora://app/"></iframe><script>1</script>b'));
    expect(clean).not.toMatch(/iframe|script/);
    expect(clean).toContain('a<br>b');
  });
});

describe('isCleanContent', () => {
  it.each([
    ['<p>one <strong>two</strong></p><p><br></p>', true],
    ['<p data-label="Intro" data-hint="Say it" style="text-align: center;">a</p>', true],
    ['<p><a href="https://x.example/" rel="noreferrer noopener" target="_blank">x</a></p>', true],
    ['plain text &amp; more', true],
    ['<p><a href="https://x.example/">no rel</a></p>', false],
    ['<p><a href="&#106;avascript:1" rel="noreferrer noopener" target="_blank">x</a></p>', false],
    ['<p class="is-active">a</p>', false],
    ['<link rel="preconnect" href="https://x.example/">', false],
    ['<style>body{display:none}</style>', false],
    ['<p>a <b>open</p>', false],
    ['<p>a < b</p>', false],
    ['<!-- c --><p>a</p>', false],
    [nested(repeat(['i'], MAX_NESTING + 1), 'x'), false],
  ])('%s: %s', (html, clean) => {
    expect(isCleanContent(html)).toBe(clean);
    // What passes as clean is what the cleaner makes of it.
    if (clean) expect(cleanContent(`<div></div>${html}`)).toBe(`<p></p>${html}`);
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

describe('manuscriptText', () => {
  it('writes the fields in order, indented by two, without the link, the job or a final line break', () => {
    const doc = normaliseDocument({ id: 'd', title: 'T', content: '<p>a</p>', filePath: '/x.writer', pending: { clientRef: 'r' } }, 5);
    if (!doc) throw new Error('fixture');
    const text = manuscriptText(doc, new Date(Date.UTC(2025, 0, 31, 9, 15, 2, 123)));
    expect(text.startsWith('{\n  "format": "writer.manuscript",\n  "version": 2,\n  "exportedAt": "2025-01-31T09:15:02.123Z",\n  "document": {\n    "id": "d",')).toBe(true);
    expect(text.endsWith('}')).toBe(true);
    const stored = JSON.parse(text).document;
    expect(stored).not.toHaveProperty('filePath');
    expect(stored).not.toHaveProperty('pending');
    expect(Object.keys(JSON.parse(text))).toEqual(['format', 'version', 'exportedAt', 'document']);
  });
});

describe('baseName', () => {
  it.each([
    ['/home/s/Essay.writer', 'Essay.writer'],
    ['C:\\Users\\s\\Essay.writer', 'Essay.writer'],
    ['dir//name/', 'name'],
    ['plain', 'plain'],
  ])('%s', (path, name) => expect(baseName(path)).toBe(name));
});
