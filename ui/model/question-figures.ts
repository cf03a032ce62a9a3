import type { Figure, FiguredQuestion } from './figure-data';
import type { OwnFigure } from './own-figure';
import { figureText } from './figure-table';
import { SAMPLE_QUESTIONS } from './samples';
import { ACADEMIC_TASK1 } from './question-bank/academic-task1';

const [INTERNET, TOURISTS, TEA, TOWN] = SAMPLE_QUESTIONS['ielts_academic:task1'] ?? [];

// The figures of the four first Academic Task 1 questions, drawn from the numbers their wording gives.
const FIRST_FIGURES: readonly FiguredQuestion[] = [
  {
    prompt: INTERNET ?? '',
    figure: {
      kind: 'bar',
      title: 'Households with internet access in three countries, 2000–2020',
      xTitle: 'Year',
      yTitle: 'Households with internet access',
      unit: '%',
      categories: ['2000', '2010', '2020'],
      series: [
        { name: 'Uzbekistan', values: [2, 21, 76] },
        { name: 'Kazakhstan', values: [3, 31, 86] },
        { name: 'Turkey', values: [7, 42, 90] },
      ],
    },
  },
  {
    prompt: TOURISTS ?? '',
    figure: {
      kind: 'table',
      title: 'Tourists visiting four cities, 2015 and 2023',
      unit: 'millions',
      rowTitle: 'City',
      columns: ['2015', '2023'],
      rows: [
        { name: 'Samarkand', values: [1.1, 2.9] },
        { name: 'Bukhara', values: [0.8, 1.7] },
        { name: 'Khiva', values: [0.4, 1.2] },
        { name: 'Tashkent', values: [1.6, 2.4] },
      ],
    },
  },
  {
    prompt: TEA ?? '',
    figure: {
      kind: 'process',
      title: 'How tea is produced',
      shape: 'line',
      stages: [
        { label: 'Picking' },
        { label: 'Withering', note: '12–18 hours' },
        { label: 'Rolling' },
        { label: 'Oxidising', note: '1–3 hours' },
        { label: 'Drying', note: 'about 120°C' },
        { label: 'Sorting' },
        { label: 'Packing' },
      ],
    },
  },
  {
    prompt: TOWN ?? '',
    figure: {
      kind: 'map',
      title: 'A town centre in 2005 and today',
      plans: [
        {
          label: '2005',
          features: [
            { name: 'River', type: 'water', x: 0, y: 86, w: 100, h: 14 },
            { name: 'River Street', type: 'road', x: 0, y: 74, w: 100, h: 8 },
            { name: 'Main Road', type: 'road', x: 46, y: 0, w: 8, h: 74 },
            { name: 'Car park', type: 'square', x: 8, y: 6, w: 32, h: 24 },
            { name: 'Bus station', type: 'building', x: 8, y: 38, w: 32, h: 22 },
            { name: 'Market square', type: 'square', x: 58, y: 28, w: 34, h: 28 },
            { name: 'Small shops', type: 'building', x: 58, y: 60, w: 34, h: 12 },
          ],
        },
        {
          label: 'Today',
          features: [
            { name: 'River', type: 'water', x: 0, y: 86, w: 100, h: 14 },
            { name: 'River Street', type: 'road', x: 0, y: 74, w: 100, h: 8 },
            { name: 'Main Road', type: 'road', x: 46, y: 0, w: 8, h: 74 },
            { name: 'Park', type: 'green', x: 8, y: 6, w: 32, h: 24 },
            { name: 'Bus station', type: 'building', x: 58, y: 2, w: 34, h: 18 },
            { name: 'Plaza and fountain', type: 'square', x: 58, y: 28, w: 34, h: 28 },
            { name: 'Shopping centre', type: 'building', x: 58, y: 59, w: 34, h: 14 },
          ],
        },
      ],
    },
  },
];

/** Every question that shows a figure. */
export const QUESTION_FIGURES: readonly FiguredQuestion[] = [
  ...FIRST_FIGURES,
  ...ACADEMIC_TASK1.map(({ prompt, figure }) => ({ prompt, figure })),
];

const BY_PROMPT = new Map(QUESTION_FIGURES.map((q) => [q.prompt.trim(), q.figure]));

/** The figure of a question, by its words: a draft carries its question, so the figure comes with it. */
export function figureOfPrompt(prompt: string | undefined): Figure | undefined {
  return prompt ? BY_PROMPT.get(prompt.trim()) : undefined;
}

/**
 * The question as the centre is sent it: with its figure's data in plain lines, or the student's description of
 * their own picture, so the report is judged against the figure.
 */
export function questionWithFigure(prompt: string, own?: Pick<OwnFigure, 'description'>): string {
  const figure = figureOfPrompt(prompt);
  if (figure) return `${prompt}\n\nFigure data:\n${figureText(figure)}`;
  const description = own?.description.trim();
  return description ? `${prompt}\n\nFigure (described by the student):\n${description}` : prompt;
}
