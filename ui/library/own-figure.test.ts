// @vitest-environment happy-dom
import { describe, expect, it } from 'vitest';
import { normaliseDocument, storedDocument } from './document';
import { manuscriptText, readManuscript } from './manuscript';
import { fitWithin, readOwnFigure } from '../model/own-figure';
import { questionWithFigure } from '../model/question-figures';
import { sampleQuestions } from '../model/samples';

const PICTURE = { image: 'data:image/jpeg;base64,/9j/4AAQSkZJRg==', width: 800, height: 600, description: 'Sales of tea, 2010–2020' };
const base = { id: 'd', title: 'T', content: '<p>a</p>' };

describe('a student’s own figure', () => {
  it('is stored with the draft only when set, and read back as it was', () => {
    expect(storedDocument(normaliseDocument(base, 1)!)).not.toHaveProperty('ownFigure');
    const doc = normaliseDocument({ ...base, ownFigure: PICTURE }, 1)!;
    expect(doc.ownFigure).toEqual(PICTURE);
    expect(normaliseDocument(JSON.parse(JSON.stringify(storedDocument(doc))), 1)?.ownFigure).toEqual(PICTURE);
  });

  it('travels in a .writer manuscript, whose format and version stay', () => {
    const doc = normaliseDocument({ ...base, ownFigure: PICTURE }, 1)!;
    const text = manuscriptText(doc);
    expect(JSON.parse(text)).toMatchObject({ format: 'writer.manuscript', version: 2 });
    expect(readManuscript(text, '/home/s/My essay.writer', [], 1).ownFigure).toEqual(PICTURE);
  });

  it.each<[string, unknown]>([
    ['a picture from elsewhere', { ...PICTURE, image: 'https://example.com/a.png' }],
    ['another kind of file', { ...PICTURE, image: 'data:image/svg+xml;base64,PHN2Zz4=' }],
    ['script in the data', { ...PICTURE, image: 'data:image/png;base64,AAA"><script>' }],
    ['a side over 1600 px', { ...PICTURE, width: 2400 }],
    ['no size', { ...PICTURE, height: 0 }],
    ['over 600 KB', { ...PICTURE, image: `data:image/png;base64,${'A'.repeat(820_000)}` }],
    ['not a record', 'picture.png'],
  ])('%s is dropped', (_name, value) => {
    expect(readOwnFigure(value)).toBeUndefined();
    expect(normaliseDocument({ ...base, ownFigure: value }, 1)).not.toHaveProperty('ownFigure');
  });

  it.each([
    [3200, 2400, 1600, 1200],
    [1000, 4000, 400, 1600],
    [800, 600, 800, 600],
  ])('%i×%i is kept at %i×%i', (w, h, width, height) => {
    expect(fitWithin(w, h)).toEqual({ width, height });
  });

  it('goes to the centre as its description; a question with its own figure keeps that one', () => {
    expect(questionWithFigure('Describe the chart.', PICTURE)).toBe('Describe the chart.\n\nFigure (described by the student):\nSales of tea, 2010–2020');
    expect(questionWithFigure('Describe the chart.', { description: '  ' })).toBe('Describe the chart.');
    const bars = sampleQuestions('ielts_academic', 'task1')[0]!;
    expect(questionWithFigure(bars, PICTURE)).toContain('Figure data:\nHouseholds');
  });
});
