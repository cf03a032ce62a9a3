import { describe, expect, it } from 'vitest';
import { checklistKind, examTaskFromType, isTaskId, taskSpec, tasksOf } from './tasks';

describe('taskSpec', () => {
  it.each([
    ['cefr', 'essay', { exam: 'cefr', task: 'essay', minutes: 30, minWords: 180 }],
    ['cefr', 'task2', { exam: 'cefr', task: 'informal_letter', minutes: 10, minWords: 50 }],
    ['ielts_general', 'essay', { exam: 'ielts_general', task: 'task1', minutes: 20, minWords: 150 }],
    ['toefl', 'task1', { exam: 'free', task: 'free', minutes: 0, minWords: 0 }],
  ])('%s / %s', (exam, task, row) => {
    expect(taskSpec(exam, task)).toEqual(row);
  });

  it('lists an exam\'s tasks in order and none for an unknown exam', () => {
    expect(tasksOf('cefr').map((r) => r.task)).toEqual(['informal_letter', 'formal_letter', 'essay', 'article']);
    expect(tasksOf('toefl')).toEqual([]);
    expect(isTaskId('essay')).toBe(true);
    expect(isTaskId(1)).toBe(false);
  });
});

describe('examTaskFromType', () => {
  it.each([
    ['CEFR formal LETTER', 'cefr', 'formal_letter'],
    ['cefr article', 'cefr', 'article'],
    ['CEFR', 'cefr', 'essay'],
    ['IELTS General Training', 'ielts_general', 'task2'],
    ['General letter', 'ielts_general', 'task1'],
    ['IELTS General Task 1', 'ielts_general', 'task1'],
    ['IELTS Task 1', 'ielts_academic', 'task1'],
    ['ielts', 'ielts_academic', 'task2'],
    ['', 'free', 'free'],
    [undefined, 'free', 'free'],
  ])('%j gives %s / %s', (type, exam, task) => {
    expect(examTaskFromType(type)).toEqual({ exam, task });
  });
});

describe('checklistKind', () => {
  it.each([
    ['ielts_academic', 'task1', 'report'],
    ['ielts_general', 'task1', 'letter'],
    ['ielts_general', 'task2', 'essay'],
    ['cefr', 'formal_letter', 'letter'],
    ['cefr', 'article', 'article'],
    ['free', 'article', 'free'],
  ])('%s / %s is %s', (exam, task, kind) => {
    expect(checklistKind(exam, task)).toBe(kind);
  });
});
