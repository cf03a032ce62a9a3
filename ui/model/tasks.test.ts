import { describe, expect, it } from 'vitest';
import en from '../i18n/catalogues/en';
import ru from '../i18n/catalogues/ru';
import { textsFor } from '../i18n/text';
import { checklistKind, examTaskFromType, isExamId, isTaskId, lengthText, taskHeading, taskLabel, taskSpec, tasksOf, taskTitle, timeText } from './tasks';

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
    expect(isExamId('cefr')).toBe(true);
    expect(isExamId('task1')).toBe(false);
    expect(isExamId(null)).toBe(false);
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

describe('labels', () => {
  it.each([
    ['ielts_academic', 'task2', 'Academic · Task 2', 'IELTS Academic · Task 2', 'IELTS Academic · Task 2 · Essay'],
    ['ielts_general', 'task1', 'General · Task 1', 'IELTS General Training · Task 1', 'IELTS General Training · Task 1 · Letter'],
    ['cefr', 'informal_letter', 'CEFR · Informal letter', 'CEFR · Multilevel · Informal letter', 'CEFR · Multilevel · Task 1.1 · Informal letter'],
    // A stored pair the catalogue has no row for keeps its own task's short name.
    ['ielts_general', 'essay', 'General · Essay', 'IELTS General Training · Essay', 'IELTS General Training · Essay'],
    ['free', 'free', 'Free writing', 'Free writing', 'Free writing'],
    ['free', 'task2', 'Free writing', 'Free writing', 'Free writing'],
  ])('%s / %s', (exam, task, label, title, heading) => {
    expect(taskLabel(en, { exam, task })).toBe(label);
    expect(taskTitle(en, { exam, task })).toBe(title);
    expect(taskHeading(en, { exam, task })).toBe(heading);
  });

  it('reads the language it is given', () => {
    expect(taskLabel(ru, { exam: 'free', task: 'free' })).toBe(ru.exams.free.name);
    expect(taskLabel(ru, { exam: 'cefr', task: 'essay' })).toBe(`${ru.exams.cefr.short} · ${ru.taskShort.essay}`);
  });

  it('writes time and length, with the untimed and open forms for 0', () => {
    const t = textsFor({ lang: 'en', m: en });
    expect([timeText(t, 40), timeText(t, 0), lengthText(t, 250), lengthText(t, 0), lengthText(t, 5000)]).toEqual([
      '40 min',
      'Untimed',
      '250+ words',
      'Any length',
      '5,000+ words',
    ]);
  });
});
