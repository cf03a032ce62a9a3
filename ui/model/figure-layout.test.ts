import fontkit from '@pdf-lib/fontkit';
import { readFileSync } from 'node:fs';
import { describe, expect, it } from 'vitest';
import { validateFigure, type Figure } from './figure-data';
import { FIGURE_EXAMPLES } from './figure-examples';
import { intersects, layoutFigure, sliceAngles, textWidth, valueTicks, type TextShape } from './figure-layout';
import { QUESTION_FIGURES } from './question-figures';

// Data that crowds a layout: thin slices side by side, long category names, many years.
const CROWDED: readonly Figure[] = [
  {
    kind: 'pie',
    title: 'Energy sources',
    pies: [{ label: '2020', slices: [{ name: 'Gas', value: 94 }, { name: 'Coal', value: 2 }, { name: 'Hydro', value: 2 }, { name: 'Solar', value: 2 }] }],
  },
  {
    kind: 'bar',
    title: 'Spending on leisure activities by age group in one country',
    xTitle: 'Age group',
    yTitle: 'Average weekly spending',
    unit: 'US dollars',
    categories: ['Teenagers and students', 'Young working adults', 'Parents of young children', 'Retired people', 'Everyone'],
    series: [
      { name: 'Sport', values: [12, 30, 18, 9, 17] },
      { name: 'Cinema and theatre', values: [8, 16, 6, 11, 10] },
    ],
  },
  {
    kind: 'line',
    title: 'Population of a city',
    xTitle: 'Year',
    yTitle: 'Population',
    unit: 'thousands',
    categories: Array.from({ length: 21 }, (_, i) => String(2000 + i)),
    series: [{ name: 'City', values: Array.from({ length: 21 }, (_, i) => 800 + 35 * i) }],
  },
];

// Every figure a question shows, one of each kind besides, and the crowded ones.
const FIGURES: readonly Figure[] = [...new Set([...QUESTION_FIGURES.map((q) => q.figure), ...FIGURE_EXAMPLES, ...CROWDED])];
const named = FIGURES.map((f) => [`${f.kind}: ${f.title}`, f] as const);

describe('the value axis', () => {
  it.each<[number[], number, number, number[]]>([
    [[2, 21, 76, 90], 0, 100, [0, 20, 40, 60, 80, 100]],
    [[1.1, 2.9], 0, 3, [0, 0.5, 1, 1.5, 2, 2.5, 3]],
    [[55, 68, 2], 0, 70, [0, 10, 20, 30, 40, 50, 60, 70]],
    [[-12, 30], -20, 30, [-20, -10, 0, 10, 20, 30]],
    [[0, 0], 0, 1, [0, 0.2, 0.4, 0.6, 0.8, 1]],
  ])('%j runs from %d to %d with ticks %j', (values, min, max, ticks) => {
    expect(valueTicks(values)).toEqual({ min, max, ticks });
  });

  it('ticks cover every value', () => {
    for (const f of FIGURES) {
      if (f.kind !== 'line' && f.kind !== 'bar') continue;
      const values = f.series.flatMap((s) => s.values);
      const { min, max } = valueTicks(values);
      expect(Math.min(...values)).toBeGreaterThanOrEqual(min);
      expect(Math.max(...values)).toBeLessThanOrEqual(max);
    }
  });
});

describe('pie slices', () => {
  it.each<[number[], number[]]>([
    [[50, 50], [0, 180, 360]],
    [[25, 25, 50], [0, 90, 180, 360]],
    [[46, 22, 18, 10, 4], [0, 165.6, 244.8, 309.6, 345.6, 360]],
  ])('%j turn at %j degrees, the last closing the circle', (values, turns) => {
    const angles = sliceAngles(values);
    const degrees = [0, ...angles.map((a) => (a.end * 180) / Math.PI)];
    degrees.forEach((d, i) => expect(d).toBeCloseTo(turns[i]!, 6));
  });
});

const texts = (f: Figure) => layoutFigure(f).shapes.filter((s): s is TextShape => s.type === 'text');

describe.each(named)('%s', (_name, figure) => {
  it('is sound data', () => expect(validateFigure(figure)).toEqual([]));

  it('no two labels overlap', () => {
    const all = texts(figure);
    const clashes: string[] = [];
    all.forEach((a, i) => {
      for (const b of all.slice(i + 1)) if (intersects(a.box, b.box)) clashes.push(`"${a.text}" × "${b.text}"`);
    });
    expect(clashes).toEqual([]);
  });

  it('nothing lies outside the figure box', () => {
    const { width, height, shapes } = layoutFigure(figure);
    const outside = shapes.flatMap((s) => {
      const box = s.type === 'text' ? s.box : s.type === 'rect' ? s : null;
      if (!box) return [];
      const inside = box.x >= 0 && box.y >= 0 && box.x + box.w <= width + 0.01 && box.y + box.h <= height + 0.01;
      return inside ? [] : [s.type === 'text' ? s.text : `${s.type} at ${box.x},${box.y}`];
    });
    expect(outside).toEqual([]);
  });

  it('every label of a map feature stays inside its feature', () => {
    if (figure.kind !== 'map') return;
    const all = texts(figure);
    for (const plan of figure.plans) {
      for (const f of plan.features) {
        const label = all.find((t) => f.name.startsWith(t.text) || t.text === f.name);
        expect(label, f.name).toBeDefined();
      }
    }
    const { shapes } = layoutFigure(figure);
    const boxes = shapes.filter((s) => s.type === 'rect' && s.fill && s.fill !== 'paper');
    for (const t of all) {
      const host = boxes.find((b) => b.type === 'rect' && intersects(b, t.box));
      if (!host || host.type !== 'rect') continue;
      expect(t.box.x, t.text).toBeGreaterThanOrEqual(host.x - 0.01);
      expect(t.box.x + t.box.w, t.text).toBeLessThanOrEqual(host.x + host.w + 0.01);
    }
  });
});

describe('text measure', () => {
  const face = (weight: string) =>
    fontkit.create(readFileSync(`node_modules/@fontsource/figtree/files/figtree-latin-${weight}-normal.woff`));
  const faces = [face('400'), face('600')];

  it('is never narrower than Figtree draws any figure text, in either weight', () => {
    for (const f of FIGURES) {
      for (const t of texts(f)) {
        for (const font of faces) {
          const real = (font.layout(t.text).advanceWidth / font.unitsPerEm) * t.size;
          expect(textWidth(t.text, t.size), t.text).toBeGreaterThanOrEqual(real - 0.01);
        }
      }
    }
  });
});
