import { describe, expect, it } from 'vitest';
import { type Figure, validateFigure } from './figure-data';
import { figureTable, figureText } from './figure-table';
import { QUESTION_FIGURES, figureOfPrompt } from './question-figures';
import { sampleQuestions } from './samples';

const bars: Figure = {
  kind: 'bar',
  title: 'Sales',
  xTitle: 'Year',
  yTitle: 'Sales',
  unit: 'tonnes',
  categories: ['2000', '2010'],
  series: [{ name: 'A', values: [1, 2] }],
};
const pie: Figure = {
  kind: 'pie',
  title: 'Shares',
  pies: [
    { label: '2000', slices: [{ name: 'x', value: 60 }, { name: 'y', value: 40 }] },
    { label: '2020', slices: [{ name: 'x', value: 50 }, { name: 'y', value: 50 }] },
  ],
};
const table: Figure = {
  kind: 'table',
  title: 'Visitors',
  unit: 'thousands',
  rowTitle: 'City',
  columns: ['2015'],
  rows: [
    { name: 'A', values: [1.2] },
    { name: 'B', values: [2.3] },
    { name: 'Total', values: [3.5] },
  ],
  totalRow: true,
};
const map: Figure = {
  kind: 'map',
  title: 'A park',
  plans: [
    { label: '2000', features: [{ name: 'Lake', type: 'water', x: 0, y: 0, w: 50, h: 50 }] },
    { label: 'Today', features: [{ name: 'Cafe', type: 'building', x: 10, y: 10, w: 20, h: 20 }] },
  ],
};

describe('validateFigure', () => {
  it.each([bars, pie, table, map])('a sound %s figure has no problems', (f) => {
    expect(validateFigure(f)).toEqual([]);
  });

  it.each<[string, Figure, string]>([
    ['no unit', { ...bars, unit: ' ' }, 'the unit is missing'],
    ['no axis title', { ...bars, xTitle: '' }, 'the category axis title is missing'],
    ['an empty series', { ...bars, series: [] }, 'series: the list is empty'],
    ['a value short', { ...bars, series: [{ name: 'A', values: [1] }] }, 'series "A": 1 values for 2 places'],
    ['a negative bar', { ...bars, series: [{ name: 'A', values: [1, -2] }] }, 'value 2 (-2) is negative'],
    ['a series twice', { ...bars, series: [bars.series[0]!, bars.series[0]!] }, '"A" appears twice'],
    ['no title', { ...pie, title: '' }, 'the title is missing'],
    [
      'a pie short of 100',
      { ...pie, pies: [{ label: '2000', slices: [{ name: 'x', value: 60 }, { name: 'y', value: 30 }] }] },
      'slices add up to 90, not 100',
    ],
    [
      'pies with other slices',
      { ...pie, pies: [pie.pies[0]!, { label: '2020', slices: [{ name: 'z', value: 100 }] }] },
      'pie "2020": slices differ',
    ],
    ['a total that does not add up', { ...table, rows: [...table.rows.slice(0, 2), { name: 'Total', values: [4] }] }, 'rows add up to 3.5, total says 4'],
    ['two stages', { kind: 'process', title: 'P', shape: 'line', stages: [{ label: 'a' }, { label: 'b' }] }, '2 stages'],
    [
      'a feature off the plan',
      { ...map, plans: [map.plans[0], { label: 'Today', features: [{ name: 'Cafe', type: 'building', x: 90, y: 0, w: 20, h: 5 }] }] },
      '"Cafe" lies outside the plan',
    ],
    [
      'buildings on top of each other',
      {
        ...map,
        plans: [
          map.plans[0],
          {
            label: 'Today',
            features: [
              { name: 'Cafe', type: 'building', x: 10, y: 10, w: 20, h: 20 },
              { name: 'Shop', type: 'building', x: 20, y: 20, w: 20, h: 20 },
            ],
          },
        ],
      },
      '"Cafe" overlaps "Shop"',
    ],
  ])('%s is refused', (_name, figure, problem) => {
    expect(validateFigure(figure).join('; ')).toContain(problem);
  });
});

describe('the first questions with figures', () => {
  it('every Academic Task 1 sample question has a sound figure', () => {
    for (const prompt of sampleQuestions('ielts_academic', 'task1')) {
      const figure = figureOfPrompt(prompt);
      expect(figure, prompt).toBeDefined();
      expect(validateFigure(figure!), prompt).toEqual([]);
    }
    expect(sampleQuestions('ielts_academic', 'task1').map((p) => figureOfPrompt(p)?.kind)).toEqual(['bar', 'table', 'process', 'map']);
  });

  it('each figure holds the numbers its question states', () => {
    // The sample questions state their numbers in words; the bank's questions leave them to the figure.
    const firsts = QUESTION_FIGURES.filter((q) => sampleQuestions('ielts_academic', 'task1').includes(q.prompt));
    expect(firsts).toHaveLength(4);
    for (const { prompt, figure } of firsts) {
      const numbers = figureTable(figure).rows.flat().filter((cell) => /^\d/.test(cell) && cell.length > 0);
      for (const n of numbers.filter((cell) => figure.kind !== 'process' && figure.kind !== 'map')) {
        expect(prompt, n).toContain(n);
      }
    }
  });

  it('writes the data as plain lines: the title with its unit, the head, a line a row', () => {
    expect(figureText(QUESTION_FIGURES[1]!.figure).split('\n')).toEqual([
      'Tourists visiting four cities, 2015 and 2023 (millions)',
      'City | 2015 | 2023',
      'Samarkand | 1.1 | 2.9',
      'Bukhara | 0.8 | 1.7',
      'Khiva | 0.4 | 1.2',
      'Tashkent | 1.6 | 2.4',
    ]);
    expect(figureOfPrompt('a question of my own')).toBeUndefined();
  });
});
