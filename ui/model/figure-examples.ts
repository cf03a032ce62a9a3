import type { Figure } from './figure-data';
import { QUESTION_FIGURES } from './question-figures';

/** One figure of every kind and shape the layout draws, for the geometry tests, the benchmark and screenshots. */
export const FIGURE_EXAMPLES: readonly Figure[] = [
  ...QUESTION_FIGURES.map((q) => q.figure),
  {
    kind: 'line',
    title: 'Average monthly rainfall in Tashkent and Nukus',
    xTitle: 'Month',
    yTitle: 'Rainfall',
    unit: 'mm',
    categories: ['Jan', 'Feb', 'Mar', 'Apr', 'May', 'Jun', 'Jul', 'Aug', 'Sep', 'Oct', 'Nov', 'Dec'],
    series: [
      { name: 'Tashkent', values: [55, 48, 68, 64, 32, 8, 4, 2, 5, 24, 40, 52] },
      { name: 'Nukus', values: [12, 10, 18, 14, 8, 3, 2, 1, 2, 6, 9, 11] },
    ],
  },
  {
    kind: 'pie',
    title: 'How students in one college travel to classes, 2010 and 2024',
    pies: [
      {
        label: '2010',
        slices: [
          { name: 'Bus', value: 46 },
          { name: 'Car', value: 22 },
          { name: 'Walking', value: 18 },
          { name: 'Bicycle', value: 10 },
          { name: 'Metro', value: 4 },
        ],
      },
      {
        label: '2024',
        slices: [
          { name: 'Bus', value: 30 },
          { name: 'Car', value: 16 },
          { name: 'Walking', value: 12 },
          { name: 'Bicycle', value: 4 },
          { name: 'Metro', value: 38 },
        ],
      },
    ],
  },
  {
    kind: 'process',
    title: 'The water cycle',
    shape: 'cycle',
    stages: [
      { label: 'Evaporation', note: 'from seas and lakes' },
      { label: 'Condensation', note: 'clouds form' },
      { label: 'Precipitation', note: 'rain and snow' },
      { label: 'Run-off', note: 'rivers' },
      { label: 'Collection', note: 'in the sea' },
    ],
  },
];
