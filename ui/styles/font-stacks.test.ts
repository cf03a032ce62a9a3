// Every font stack of the interface and the page draws the Uzbek letters from one of our own faces, not from
// whatever the system happens to have.
import fontkit from '@pdf-lib/fontkit';
import { readFileSync } from 'node:fs';
import { describe, expect, it } from 'vitest';

interface Face {
  family: string;
  file: string;
  ranges: [number, number][];
}

const css = (name: string) => readFileSync(`ui/styles/${name}`, 'utf8');

function faces(): Face[] {
  return [...css('fonts.css').matchAll(/@font-face\s*\{([^}]*)\}/g)]
    .map(([, body = '']) => ({
      family: /font-family:\s*'([^']+)'/.exec(body)?.[1] ?? '',
      style: /font-style:\s*(\w+)/.exec(body)?.[1] ?? 'normal',
      file: (/url\(([^)]+)\)/.exec(body)?.[1] ?? '').replace(/^(\.\.\/)+/, ''),
      ranges: (/unicode-range:\s*([^;]+);/.exec(body)?.[1] ?? 'U+0-10FFFF').split(',').map((range) => {
        const [from = '0', to = from] = range.trim().slice(2).split('-');
        return [parseInt(from, 16), parseInt(to, 16)] as [number, number];
      }),
    }))
    .filter((face) => face.style === 'normal');
}

const glyphs = new Map<string, (cp: number) => boolean>();

function hasGlyph(file: string, cp: number): boolean {
  let has = glyphs.get(file);
  if (!has) {
    const font = fontkit.create(readFileSync(file) as unknown as Uint8Array);
    has = (code: number) => font.hasGlyphForCodePoint(code);
    glyphs.set(file, has);
  }
  return has(cp);
}

/** The family of the stack that draws the character, as a browser picks it; null when only the system could. */
function drawnBy(stack: string, cp: number, all: Face[]): string | null {
  for (const family of stack.split(',').map((name) => name.trim().replace(/^'|'$/g, ''))) {
    const covering = all.filter((face) => face.family === family && face.ranges.some(([a, b]) => cp >= a && cp <= b));
    if (covering.some((face) => hasGlyph(face.file, cp))) return family;
  }
  return null;
}

const STACKS = [...(css('tokens.css') + css('base.css')).matchAll(/(--font-ui|--font-display|--page-font):\s*([^;]+);/g)].map(
  ([, name = '', stack = '']) => [`${name} ${stack}`, stack] as const,
);

describe('font stacks', () => {
  it('are found in the style sheets', () => {
    expect(STACKS.length).toBeGreaterThanOrEqual(5);
  });

  it.each(STACKS)('%s draws ʻ and ʼ with a face of its own', (_name, stack) => {
    const all = faces();
    for (const cp of [0x02bb, 0x02bc]) expect(drawnBy(stack, cp, all), `U+0${cp.toString(16)}`).not.toBeNull();
  });
});
