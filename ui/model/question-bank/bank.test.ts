import { describe, expect, it } from 'vitest';
import { validateFigure } from '../figure-data';
import { figureOfPrompt } from '../question-figures';
import { SAMPLE_QUESTIONS } from '../samples';
import { tasksOf, type ExamId, type TaskId } from '../tasks';
import { BANK, filterBank, kindsOf, practisedPrompts, randomUnpractised, type BankQuestion } from './bank';
import { QUESTION_KINDS, TOPIC_IDS } from './topics';

const of = (exam: ExamId, task: TaskId) => BANK.filter((q) => q.exams.includes(exam) && q.task === task);
const countKind = (list: readonly BankQuestion[], kind: string) => list.filter((q) => q.kind === kind).length;

describe('the question bank', () => {
  it.each<[ExamId, TaskId, number, Record<string, number>]>([
    ['ielts_academic', 'task1', 36, { line: 6, bar: 6, pie: 6, table: 6, process: 6, map: 6 }],
    ['ielts_academic', 'task2', 24, { opinion: 3, discussion: 3, advantages: 3, problem: 3, 'two-part': 3 }],
    ['ielts_general', 'task1', 12, { formal: 4, 'semi-formal': 4, informal: 4 }],
    ['ielts_general', 'task2', 36, { opinion: 3, discussion: 3, advantages: 3, problem: 3, 'two-part': 3 }],
    ['cefr', 'informal_letter', 8, { informal: 8 }],
    ['cefr', 'formal_letter', 8, { formal: 8 }],
    ['cefr', 'essay', 8, { opinion: 2, discussion: 2 }],
    ['cefr', 'article', 8, { article: 8 }],
  ])('%s %s holds at least %d questions, with enough of each kind', (exam, task, least, kinds) => {
    const list = of(exam, task);
    expect(list.length).toBeGreaterThanOrEqual(least);
    for (const [kind, n] of Object.entries(kinds)) expect(countKind(list, kind), kind).toBeGreaterThanOrEqual(n);
  });

  it('General Training Task 2 has twelve essays of its own besides the shared ones', () => {
    expect(BANK.filter((q) => q.task === 'task2' && q.exams.length === 1 && q.exams[0] === 'ielts_general')).toHaveLength(12);
  });

  it('every Academic Task 1 question has a sound figure of its own kind', () => {
    for (const q of of('ielts_academic', 'task1')) {
      const figure = figureOfPrompt(q.prompt);
      expect(figure, q.prompt).toBeDefined();
      expect(figure?.kind, q.prompt).toBe(q.kind);
      expect(figure && validateFigure(figure), q.prompt).toEqual([]);
    }
  });

  it('no question outside Academic Task 1 shows a figure', () => {
    for (const q of BANK.filter((b) => b.task !== 'task1' || !b.exams.includes('ielts_academic'))) {
      expect(figureOfPrompt(q.prompt), q.prompt).toBeUndefined();
    }
  });

  it('figures carry units and a title, and every figure of the same data is stated once', () => {
    const titles = of('ielts_academic', 'task1').map((q) => figureOfPrompt(q.prompt)?.title ?? '');
    expect(new Set(titles).size).toBe(titles.length);
    for (const q of of('ielts_academic', 'task1')) {
      const f = figureOfPrompt(q.prompt);
      if (f && (f.kind === 'line' || f.kind === 'bar' || f.kind === 'table')) expect(f.unit.trim(), f.title).not.toBe('');
    }
  });

  it('no question appears twice, however it is spaced or cased', () => {
    const key = (p: string) => p.toLowerCase().replace(/\s+/g, ' ').trim();
    const prompts = BANK.map((q) => key(q.prompt));
    expect(prompts.filter((p, i) => prompts.indexOf(p) !== i)).toEqual([]);
    expect(new Set(BANK.map((q) => q.id)).size).toBe(BANK.length);
  });

  it('keeps every sample question, word for word, at the head of its list', () => {
    for (const [key, samples] of Object.entries(SAMPLE_QUESTIONS)) {
      const [exam, task] = key.split(':') as [ExamId, TaskId];
      expect(of(exam, task).slice(0, samples.length).map((q) => q.prompt)).toEqual(samples);
    }
  });

  it('uses only tasks, kinds and topics that exist, and states the word count where the CEFR task sets one', () => {
    for (const q of BANK) {
      for (const exam of q.exams) expect(tasksOf(exam).map((t) => t.task), q.id).toContain(q.task);
      expect(QUESTION_KINDS).toContain(q.kind);
      expect(TOPIC_IDS).toContain(q.topic);
      expect(q.prompt).toBe(q.prompt.trim());
      expect(q.prompt, q.id).toMatch(/[.?]$|\)$/);
    }
    const words: Record<string, RegExp> = { informal_letter: /about 50 words/, formal_letter: /120–150 words/, essay: /\(180–200 words\)$/, article: /\(180–200 words\)$/ };
    for (const q of of('cefr', 'essay').concat(of('cefr', 'article'), of('cefr', 'informal_letter'), of('cefr', 'formal_letter'))) {
      expect(q.prompt).toMatch(words[q.task] ?? /./);
    }
  });
});

describe('choosing from the bank', () => {
  const topicName = (topic: string) => ({ food: 'Oziq-ovqat' })[topic] ?? topic;

  it.each<[string, string | null, string, number]>([
    ['every kind', null, '', 36],
    ['one kind', 'map', '', 6],
    ['a topic in the interface language, without case', null, 'oziq', 5],
    ['words of the question', 'pie', 'household waste', 1],
    ['two words that must both be there', null, 'honey jars', 1],
    ['nothing that matches', null, 'volcano', 0],
  ])('%s', (_, kind, search, count) => {
    const list = filterBank(BANK, { exam: 'ielts_academic', task: 'task1', kind: kind as BankQuestion['kind'] | null, search }, topicName);
    expect(list).toHaveLength(count);
  });

  it('lists the kinds an exam task has', () => {
    expect(kindsOf(BANK, 'ielts_general', 'task1')).toEqual(['formal', 'informal', 'semi-formal']);
    expect(kindsOf(BANK, 'ielts_academic', 'task1').sort()).toEqual(['bar', 'line', 'map', 'pie', 'process', 'table']);
  });

  it('a random question skips those practised, and gives none when all are', () => {
    const list = of('cefr', 'article');
    const practised = practisedPrompts([list[0]?.prompt ?? '', `  ${list[1]?.prompt ?? ''}  `, '']);
    const drawn = new Set([0, 0.2, 0.4, 0.6, 0.8, 0.999].map((r) => randomUnpractised(list, practised, () => r)?.id));
    expect(drawn).not.toContain(list[0]?.id);
    expect(drawn).not.toContain(list[1]?.id);
    expect(drawn.size).toBeGreaterThan(3);
    expect(randomUnpractised(list, practisedPrompts(list.map((q) => q.prompt)))).toBeUndefined();
  });
});
