// @vitest-environment happy-dom
import { describe, expect, it } from 'vitest';
import en from '../i18n/catalogues/en';
import ru from '../i18n/catalogues/ru';
import uz from '../i18n/catalogues/uz';
import { defaultStructure, seedStructure, STRUCTURES, structuresFor, type StructureCatalogue } from './structures';

const ids = (exam: string, task: string) => structuresFor(exam, task).map((row) => row.id);
const TASK2 = ['t2-opinion', 't2-discussion', 't2-problem', 't2-advantages', 't2-two-part'];

describe('structuresFor and defaultStructure', () => {
  it.each([
    ['ielts_academic', 'task1', ['t1-chart', 't1-process', 't1-map'], 't1-chart'],
    ['ielts_academic', 'task2', TASK2, 't2-opinion'],
    ['ielts_general', 'task2', TASK2, 't2-opinion'],
    ['ielts_general', 'task1', ['gt-formal', 'gt-informal'], 'gt-formal'],
    ['cefr', 'informal_letter', ['cefr-informal'], 'cefr-informal'],
    ['cefr', 'formal_letter', ['cefr-formal'], 'cefr-formal'],
    ['cefr', 'essay', ['cefr-essay'], 'cefr-essay'],
    ['cefr', 'article', ['cefr-article'], 'cefr-article'],
    ['free', 'free', ['blank'], 'blank'],
    // Task 2 rows are for IELTS only; an unknown pair gets the blank page.
    ['cefr', 'task2', [], 'blank'],
    ['toefl', 'task1', [], 'blank'],
  ])('%s / %s', (exam, task, list, first) => {
    expect(ids(exam, task)).toEqual(list);
    expect(defaultStructure(exam, task)).toBe(first);
  });
});

describe('seedStructure', () => {
  it('writes one empty labelled paragraph per section', () => {
    expect(seedStructure('t2-opinion', en)).toBe(
      '<p data-label="Intro" data-hint="Paraphrase the question and state your position clearly."><br></p>' +
        '<p data-label="Body 1" data-hint="Your first reason: a topic sentence, an explanation and an example."><br></p>' +
        '<p data-label="Body 2" data-hint="Your second reason, developed the same way."><br></p>' +
        '<p data-label="Close" data-hint="Restate your position in new words; add nothing new."><br></p>',
    );
  });

  it.each([['blank'], ['no-such-structure'], [undefined]])('%s gives the unlabelled blank paragraph', (id) => {
    expect(seedStructure(id, en)).toBe('<p data-hint="Start writing…"><br></p>');
  });

  it('escapes quotation marks, apostrophes, ampersands and angle brackets, and they read back unchanged', () => {
    const hint = `Say "why" & don't <stop>`;
    const m: StructureCatalogue = { templates: { items: { x: { name: 'X', description: '', sections: [{ label: 'A&B', hint }] } } } };
    const html = seedStructure('x', m);
    expect(html).toBe('<p data-label="A&amp;B" data-hint="Say &quot;why&quot; &amp; don&#39;t &lt;stop&gt;"><br></p>');
    const box = document.createElement('div');
    box.innerHTML = html;
    expect(box.querySelector('p')?.getAttribute('data-hint')).toBe(hint);
  });

  it('has every structure in every language, with the same number of sections', () => {
    for (const row of STRUCTURES) {
      const count = en.templates.items[row.id as keyof typeof en.templates.items].sections.length;
      for (const m of [ru, uz] as StructureCatalogue[]) {
        expect(m.templates.items[row.id]?.sections.length, `${row.id}`).toBe(count);
      }
    }
  });
});
