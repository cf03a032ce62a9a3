// @vitest-environment happy-dom
import { describe, expect, it } from 'vitest';
import { EXAMPLE_ESSAY, nextSampleIndex, sampleQuestions } from './samples';
import { wordCountOfHtml } from './text';

describe('sampleQuestions', () => {
  it.each([
    ['ielts_academic', 'task2', 8],
    ['ielts_general', 'task2', 8],
    ['ielts_academic', 'task1', 4],
    ['ielts_general', 'task1', 4],
    ['cefr', 'informal_letter', 3],
    ['cefr', 'formal_letter', 3],
    ['cefr', 'essay', 3],
    ['cefr', 'article', 3],
    ['free', 'free', 0],
    ['cefr', 'task2', 0],
  ])('%s / %s has %i', (exam, task, count) => {
    expect(sampleQuestions(exam, task)).toHaveLength(count);
  });

  it('shares one Task 2 list between the IELTS exams; CEFR essays ask for 180–200 words', () => {
    expect(sampleQuestions('ielts_general', 'task2')).toBe(sampleQuestions('ielts_academic', 'task2'));
    for (const q of sampleQuestions('cefr', 'essay')) expect(q.endsWith('(180–200 words)')).toBe(true);
  });

  it('"Another one" walks the list and wraps to the first', () => {
    const walk = (count: number, presses: number) => {
      let index = 0;
      for (let i = 0; i < presses; i++) index = nextSampleIndex(index, count);
      return index;
    };
    expect([walk(3, 1), walk(3, 2), walk(3, 3), walk(8, 9), walk(0, 1)]).toEqual([1, 2, 0, 1, 0]);
  });
});

describe('EXAMPLE_ESSAY', () => {
  it('is an Academic Task 2 draft of five paragraphs answering the first sample question', () => {
    expect(EXAMPLE_ESSAY.prompt).toBe(sampleQuestions('ielts_academic', 'task2')[0]);
    expect(EXAMPLE_ESSAY.content.match(/<p>/g)).toHaveLength(5);
    expect(wordCountOfHtml(EXAMPLE_ESSAY.content)).toBeGreaterThan(250);
  });
});
