import { describe, expect, it } from 'vitest';
import en from '../../i18n/catalogues/en';
import ru from '../../i18n/catalogues/ru';
import { sampleQuestions } from '../../model/samples';
import { seedStructure } from '../../model/structures';
import {
  anotherSample,
  chooseExam,
  chooseQuestion,
  chooseTask,
  draftFields,
  previousStep,
  quotedQuestion,
  startWizard,
  structureChoices,
  timerChoices,
  type Wizard,
} from './wizard';

const firstTask2 = sampleQuestions('ielts_academic', 'task2')[0];

describe('the set-up wizard', () => {
  it('with an empty seed, Next, Next, Start writing gives the Academic Task 2 opinion draft', () => {
    const state = { ...startWizard({}), step: 2 as const };
    expect(draftFields(state, en)).toEqual({
      title: 'Opinion (agree or disagree)',
      exam: 'ielts_academic',
      task: 'task2',
      prompt: firstTask2,
      content: seedStructure('t2-opinion', en),
      target: 250,
      timerMinutes: 40,
      templateId: 't2-opinion',
    });
  });

  it.each([
    [{ exam: 'ielts_academic' as const, step: 1 as const }, 'ielts_academic', 'task1', 't1-chart', 1],
    [{ exam: 'free' as const, step: 2 as const }, 'free', 'free', 'blank', 2],
    [{ exam: 'cefr' as const, task: 'essay' as const, templateId: 'cefr-essay', step: 2 as const }, 'cefr', 'essay', 'cefr-essay', 2],
  ])('starts from the seed %j', (seed, exam, task, templateId, step) => {
    expect(startWizard(seed)).toMatchObject({ exam, task, templateId, step });
  });

  it('pressing IELTS Academic selects Task 1 with the chart structure and its first sample', () => {
    const state = chooseExam(startWizard({}), 'ielts_academic');
    expect(state).toMatchObject({
      step: 1,
      task: 'task1',
      templateId: 't1-chart',
      minutes: 20,
      target: '150',
      question: sampleQuestions('ielts_academic', 'task1')[0],
    });
  });

  it('free writing skips the format step both ways and starts untimed, blank and without a question', () => {
    const state = chooseExam(startWizard({}), 'free');
    expect(state).toMatchObject({ step: 2, question: '', minutes: 0, target: '0', templateId: 'blank' });
    expect(structureChoices(state.exam, state.task)).toEqual(['blank']);
    expect(timerChoices(state.exam, state.task)).toEqual([20, 40, 60]);
    expect(previousStep(state)).toBe(0);
    expect(previousStep({ ...state, exam: 'cefr' })).toBe(1);
    expect(draftFields(state, en)).toMatchObject({ title: 'Blank page', prompt: '', target: 0, timerMinutes: 0 });
  });

  it.each([
    ['ielts_academic', 'task2', [40, 20, 60]],
    ['cefr', 'informal_letter', [10, 20, 40, 60]],
    ['ielts_general', 'task1', [20, 40, 60]],
  ])('timer chips for %s / %s', (exam, task, chips) => {
    expect(timerChoices(exam, task)).toEqual(chips);
  });

  it('offers the blank page after the task\'s own structures', () => {
    expect(structureChoices('cefr', 'informal_letter')).toEqual(['cefr-informal', 'blank']);
    expect(structureChoices('ielts_general', 'task2')).toEqual([
      't2-opinion',
      't2-discussion',
      't2-problem',
      't2-advantages',
      't2-two-part',
      'blank',
    ]);
  });

  it('"Another one" wraps after the last sample and is inert with fewer than two', () => {
    let state = chooseTask(startWizard({}), 'cefr', 'essay');
    const seen = [state.question];
    for (let i = 0; i < 3; i++) {
      state = anotherSample(state);
      seen.push(state.question);
    }
    expect(seen).toEqual([...sampleQuestions('cefr', 'essay'), sampleQuestions('cefr', 'essay')[0]]);
    const free = chooseExam(startWizard({}), 'free');
    expect(anotherSample(free)).toBe(free);
  });

  it('a typed question gives way to the new task\'s first sample', () => {
    const typed: Wizard = { ...startWizard({}), question: 'My own question' };
    expect(chooseTask(typed, 'ielts_general', 'task1').question).toBe(sampleQuestions('ielts_general', 'task1')[0]);
  });

  it.each([
    [{ minutes: 300, target: '250' }, 300, 250],
    [{ minutes: 40, target: '-30' }, 40, 0],
    [{ minutes: 40, target: '' }, 40, 0],
    [{ minutes: 40, target: 'abc' }, 40, 0],
    [{ minutes: 2.5, target: '255.5' }, 3, 256],
    [{ minutes: 12.4, target: '249.49' }, 12, 249],
    [{ minutes: 0.4, target: '-0.4' }, 0, 0],
  ])('reads custom minutes and target %j', (patch, minutes, target) => {
    const fields = draftFields({ ...startWizard({}), customMinutes: true, ...patch }, en);
    expect([fields.timerMinutes, fields.target]).toEqual([minutes, target]);
  });

  it('seeds the sections in the language in use and keeps a typed title', () => {
    const fields = draftFields({ ...startWizard({}), title: '  Belonging  ' }, ru);
    expect(fields.title).toBe('Belonging');
    expect(fields.content).toBe(seedStructure('t2-opinion', ru));
  });

  it('leaves exam conditions off unless chosen; the choice outlives a change of task and reaches the draft', () => {
    expect(draftFields(startWizard({}), en)).not.toHaveProperty('examConditions');
    const chosen = chooseTask({ ...startWizard({}), examConditions: true }, 'cefr', 'essay');
    expect(draftFields(chosen, en)).toMatchObject({ exam: 'cefr', task: 'essay', examConditions: true });
  });

  it('quotes the question in the summary, cut to 180 characters', () => {
    expect(quotedQuestion('Short one')).toBe('“Short one”');
    expect(quotedQuestion('x'.repeat(200))).toBe(`“${'x'.repeat(180)}…”`);
  });

  it.each<[string, Wizard, Parameters<typeof chooseQuestion>[1], Partial<Wizard>]>([
    [
      'a map question from another exam takes its task, its time and the maps structure',
      { ...startWizard({}), title: 'Mine', minutes: 25, customMinutes: true },
      { exam: 'ielts_academic', task: 'task1', kind: 'map', prompt: 'The maps show a park.' },
      { exam: 'ielts_academic', task: 'task1', minutes: 20, customMinutes: false, templateId: 't1-map', question: 'The maps show a park.', title: 'Mine' },
    ],
    [
      'a question of the same task keeps the pace chosen and takes the structure of its kind',
      { ...startWizard({}), minutes: 25, customMinutes: true, choosing: true },
      { exam: 'ielts_academic', task: 'task2', kind: 'problem', prompt: 'Why? What can be done?' },
      { minutes: 25, customMinutes: true, templateId: 't2-problem', question: 'Why? What can be done?', choosing: false },
    ],
    [
      'a kind whose structure the task does not offer keeps the task’s own',
      startWizard({ exam: 'cefr', task: 'informal_letter' }),
      { exam: 'cefr', task: 'essay', kind: 'opinion', prompt: 'Do you agree? (180–200 words)' },
      { exam: 'cefr', task: 'essay', templateId: 'cefr-essay' },
    ],
    [
      'a semi-formal letter starts from the formal letter',
      startWizard({}),
      { exam: 'ielts_general', task: 'task1', kind: 'semi-formal', prompt: 'Write to your manager.' },
      { exam: 'ielts_general', task: 'task1', templateId: 'gt-formal', target: '150' },
    ],
  ])('%s', (_, state, question, expected) => {
    expect(chooseQuestion(state, question)).toMatchObject(expected);
  });
});
