import assert from 'node:assert/strict';
import { readdirSync, readFileSync } from 'node:fs';
import { describe, test } from 'node:test';
import { assessmentRequest, manualClock, startSim } from '../harness.mjs';
import { assess } from '../src/assessor/index.mjs';

const fixture = (name) => readFileSync(new URL(`./fixtures/${name}`, import.meta.url), 'utf8');
const FIXTURES = readdirSync(new URL('./fixtures/', import.meta.url)).filter((f) => f.endsWith('.txt'));
const TASKS = [['ielts_academic', 'task1'], ['ielts_academic', 'task2'], ['ielts_general', 'task1'], ['cefr', 'informal_letter'], ['cefr', 'formal_letter'], ['cefr', 'essay'], ['cefr', 'article'], ['free', 'free']];
const request = (text, overrides = {}) => ({ mode: 'full', exam: 'ielts_academic', task: 'task2', prompt: '', feedback_language: 'en', text, ...overrides });

describe('quotations', () => {
  test('every quotation and rewrite is a passage of the text, first found where it was meant', () => {
    for (const name of FIXTURES) {
      const text = fixture(name);
      for (const [exam, task] of TASKS) {
        for (const mode of task === 'task2' ? ['full', 'quick'] : ['full']) {
          const result = assess(request(text, { exam, task, mode }));
          const spans = [];
          for (const { quote } of result.issues) {
            const at = text.indexOf(quote);
            assert.ok(at >= 0, `${name} ${exam}/${task}: "${quote}" is not in the text`);
            assert.ok(!quote.includes('\n'), `${name}: "${quote}" crosses a line`);
            spans.push([at, at + quote.length]);
          }
          spans.sort((a, b) => a[0] - b[0]);
          for (let i = 1; i < spans.length; i++) assert.ok(spans[i][0] >= spans[i - 1][1], `${name} ${exam}/${task}: quotations overlap`);
          for (const { original } of result.rewrites ?? []) assert.ok(text.includes(original), `${name}: rewrite "${original}"`);
        }
      }
    }
  });

  test('a passage that occurs earlier in the text is quoted with enough context to find the right one', () => {
    const text = 'I have alot of friends. We spend alot of time together and alot of money too.';
    const quotes = assess(request(text)).issues.filter((i) => i.suggestion.includes('a lot')).map((i) => i.quote);
    assert.equal(quotes.length, 3);
    const occurrences = [...text.matchAll(/alot/g)].map((m) => m.index);
    // Each quotation, found first where findQuote would look, covers its own occurrence.
    assert.deepEqual(quotes.map((q) => text.indexOf('alot', text.indexOf(q))), occurrences);
  });
});

describe('rules for common learner errors', () => {
  // [text, quote, suggestion, type, request overrides]
  const FINDS = [
    ['She have two brothers and a sister at home.', 'She have', 'She has', 'grammar'],
    ['They was very tired after the long journey home.', 'They was', 'They were', 'grammar'],
    ['Many people thinks that cities are too crowded.', 'people thinks', 'people think', 'grammar'],
    ['There is many reasons for this change in society.', 'There is many', 'There are many', 'grammar'],
    ['Technology make our daily routine much simpler.', 'Technology make', 'Technology makes', 'grammar'],
    ['Online shopping is more easier than going to a shop.', 'more easier', 'easier', 'grammar'],
    ['This is one of the most important factor in success.', 'one of the most important factor', 'one of the most important factors', 'grammar'],
    ['Students must to wear a uniform at most schools.', 'must to', 'must', 'grammar'],
    ['He did not went to the meeting yesterday morning.', 'did not went', 'did not go', 'grammar'],
    ['The teacher gave us many useful informations today.', 'informations', 'information', 'grammar'],
    ['She bought a apple and an banana at the market.', 'a apple', 'an apple', 'grammar'],
    ['She bought a apple and an banana at the market.', 'an banana', 'a banana', 'grammar'],
    ['He studies at an university in the capital city.', 'an university', 'a university', 'grammar'],
    ['Pollution is serious problem in large cities today.', 'serious problem', 'a serious problem', 'grammar'],
    ['In this essay I will discuss about the main causes.', 'discuss about', 'discuss', 'grammar'],
    ['Our success depends of the effort we make every day.', 'depends of', 'depends on', 'grammar'],
    ['Young people spend hours in the internet every evening.', 'in the internet', 'on the internet', 'grammar'],
    ['I have lived in this city since five years with my family.', 'since five years', 'for five years', 'grammar'],
    ['The goverment should recieve more money for schools.', 'goverment', 'government', 'spelling'],
    ['The goverment should recieve more money for schools.', 'recieve', 'receive', 'spelling'],
    ['Friends help us face lifes challenges with more courage.', 'lifes', "life's", 'spelling'],
    ['Parents should care about there children every single day.', 'there', 'their', 'spelling'],
    ['Yesterday i went to the library with my classmates.', 'i', 'I', 'spelling'],
    ['We visited the the museum on Sunday with our teacher.', 'the the', 'the', 'spelling'],
    ['Trains are faster then buses on most long routes.', 'faster then', 'faster than', 'vocabulary'],
    ['The new park is very big and very beautiful in spring.', 'very big', 'enormous', 'vocabulary'],
    ['I think kids should not use phones at school at all.', 'kids', 'children', 'style'],
    ["Governments can't solve this problem on their own alone.", "can't", 'cannot', 'style'],
    ['We are gonna need more teachers in rural schools soon.', 'gonna', 'going to', 'style'],
    ['Prices rose sharply, however wages stayed the same for years.', 'sharply, however', 'sharply; however,', 'punctuation'],
    ['However the situation changed after the new law was passed.', 'However', 'However,', 'punctuation'],
    ['Prices rose sharply .Wages did not.', 'sharply .', 'sharply.', 'punctuation'],
    ['Cities are growing. the roads are full of cars every day.', 'the', 'The', 'punctuation'],
    ['But the government has not done enough to help farmers.', 'But', 'However,', 'coherence'],
    ['In the other hand, cars give people more freedom to travel.', 'In the other hand', 'On the other hand', 'coherence'],
    ['Hi Mr Karimov,\n\nI am writing about the broken heating in my flat. It has not worked for a week.\n\nYours sincerely,\nAnna', 'Hi', 'Dear', 'task', { exam: 'cefr', task: 'formal_letter' }],
  ];

  for (const [text, quote, suggestion, type, overrides] of FINDS) {
    test(`${type}: "${quote}" → "${suggestion}"`, () => {
      const { issues } = assess(request(text, overrides));
      const found = issues.find((i) => i.quote === quote);
      assert.ok(found, `no issue quoting "${quote}" in ${JSON.stringify(issues.map((i) => i.quote))}`);
      assert.equal(found.suggestion, suggestion);
      assert.equal(found.type, type);
      assert.ok(found.explanation.length > 10);
    });
  }

  const RUN_ON = 'Some people think that students should study at home and other people think that they should go to school every day because school is better for them and teachers can help them when they have problems and at home students are often alone with their games.';
  test('a long sentence without pauses is split near its middle', () => {
    const issue = assess(request(RUN_ON)).issues.find((i) => i.type === 'punctuation' && i.severity === 'major');
    assert.ok(issue, 'run-on found');
    assert.match(issue.suggestion, /\. [A-Z]/);
    assert.ok(RUN_ON.includes(issue.quote));
  });

  test('a word leaned on too often is flagged once, with a synonym', () => {
    const text = 'This is an important topic. Education is important for everyone. Health is also important. Family is important too. Friends are important as well.';
    const repeated = assess(request(text)).issues.filter((i) => /significant/i.test(i.suggestion));
    assert.equal(repeated.length, 1);
  });

  const CORRECT = [
    'Does he have enough time to finish the project?',
    'Let it go and make everyone feel welcome in the group.',
    'The number of people has grown steadily since 2010.',
    'If it were cheaper, more families would buy one.',
    'She studies at a university in a European capital.',
    'An hour of exercise a day is an honest goal for most of us.',
    'Trains are faster than buses, and they are more comfortable.',
    'Their parents moved there in 2015, and they still live there.',
    'In my opinion, governments should invest more in public transport.',
    'Overall, the figures show a clear rise in both categories.',
  ];
  test('correct sentences raise no grammar, spelling or vocabulary issue', () => {
    for (const sentence of CORRECT) {
      const flagged = assess(request(sentence)).issues.filter((i) => ['grammar', 'spelling', 'vocabulary', 'punctuation'].includes(i.type));
      assert.deepEqual(flagged.map((i) => i.quote), [], sentence);
    }
  });

  test('contractions and casual words are fine in an informal letter and flagged in a formal task', () => {
    const text = fixture('informal-letter.txt');
    const styleIssues = (exam, task) => assess(request(text, { exam, task })).issues.filter((i) => i.type === 'style');
    assert.deepEqual(styleIssues('cefr', 'informal_letter'), []);
    assert.ok(styleIssues('cefr', 'formal_letter').some((i) => i.quote === "I'm" && i.suggestion === 'I am'));
  });

  test('applying every suggestion leaves a text in which those corrections are no longer found', () => {
    for (const name of ['technology-essay.txt', 'one-paragraph.txt', 'formal-letter.txt']) {
      const text = fixture(name);
      const first = assess(request(text, { exam: 'cefr', task: 'essay' }));
      let corrected = text;
      for (const issue of [...first.issues].filter((i) => i.suggestion).sort((a, b) => text.indexOf(b.quote) - text.indexOf(a.quote))) {
        const at = text.indexOf(issue.quote);
        corrected = corrected.slice(0, at) + issue.suggestion + corrected.slice(at + issue.quote.length);
      }
      const second = assess(request(corrected, { exam: 'cefr', task: 'essay' }));
      // Word choice may still be improved (an overused word stays overused); errors may not remain.
      const errors = (r) => r.issues.filter((i) => i.suggestion && ['grammar', 'spelling', 'punctuation', 'coherence'].includes(i.type));
      assert.ok(errors(first).length > 0);
      assert.deepEqual(errors(second).map((i) => i.quote), [], name);
    }
  });
});

describe('scores and task fit', () => {
  test('a well-written essay scores above a weak one on every scale', () => {
    for (const [exam, task] of [['ielts_academic', 'task2'], ['cefr', 'essay']]) {
      const strong = assess(request(fixture('belonging-essay.txt'), { exam, task })).overall;
      const weak = assess(request(fixture('technology-essay.txt'), { exam, task })).overall;
      assert.ok(strong.score > weak.score, `${exam}: ${strong.score} vs ${weak.score}`);
    }
    const strong = assess(request(fixture('belonging-essay.txt'))).overall;
    assert.ok(strong.band >= 7, `the example essay gets ${strong.band}`);
  });

  test('the summary names the strongest and the weakest criterion of the exam’s own criteria', () => {
    const { overall, criteria } = assess(request(fixture('bar-chart-report.txt'), { exam: 'ielts_academic', task: 'task1' }));
    const weakest = criteria.reduce((a, b) => (b.score < a.score ? b : a));
    assert.equal(weakest.key, 'task_achievement');
    assert.match(overall.summary, /Focus next on Task achievement\./);
  });

  test('the example essay’s three slips are found: a misspelling, then/than and a double comparative', () => {
    const { issues } = assess(request(fixture('belonging-essay.txt')));
    assert.deepEqual(issues.map((i) => [i.quote, i.suggestion]), [['lifes', "life's"], ['larger then', 'larger than'], ['more easier', 'easier']]);
  });

  const TASK_NOTES = [
    ['technology-essay.txt', 'ielts_academic', 'task2', 'The text has 149 words; this task asks for at least 250'],
    ['bar-chart-report.txt', 'ielts_academic', 'task1', 'There is no overview'],
    ['formal-letter.txt', 'cefr', 'formal_letter', 'A letter closes with a sign-off such as “Yours faithfully,”'],
    ['free-writing.txt', 'cefr', 'informal_letter', 'A letter opens with a greeting'],
    ['free-writing.txt', 'cefr', 'article', 'An article needs a title'],
    ['one-paragraph.txt', 'ielts_general', 'task2', 'The whole text is one paragraph'],
  ];
  for (const [name, exam, task, expected] of TASK_NOTES) {
    test(`${name} as ${exam}/${task}: "${expected}…"`, () => {
      const result = assess(request(fixture(name), { exam, task }));
      const note = result.issues.find((i) => i.explanation.startsWith(expected));
      assert.ok(note, JSON.stringify(result.issues.map((i) => i.explanation)));
      assert.equal(note.suggestion, '');
    });
  }

  test('an essay that ignores the question is told so', () => {
    const prompt = 'Some people believe that governments should spend more money on public transport than on roads. To what extent do you agree or disagree?';
    const result = assess(request(fixture('free-writing.txt'), { prompt }));
    assert.ok(result.issues.some((i) => i.type === 'task' && /says little about the question/.test(i.explanation)));
    assert.ok(!assess(request(fixture('free-writing.txt'), { prompt: 'Describe a morning walk that you enjoyed.' })).issues.some((i) => /says little/.test(i.explanation)));
  });

  test('word_count reports the words counted as the app counts them, against the task minimum', () => {
    const text = "It's a well-known fact: e.g. 3.5 million people — that's a lot.";
    assert.deepEqual(assess(request(text, { exam: 'cefr', task: 'informal_letter' })).word_count, { count: 11, minimum: 50, ok: false });
  });
});

describe('languages and determinism', () => {
  test('every text of a result is in the feedback language, with no placeholder left', () => {
    const texts = (r) => [
      r.overall.summary, r.overall.label ?? '',
      ...r.criteria.flatMap((c) => [c.name, c.summary, ...c.strengths, ...c.improvements]),
      ...r.issues.map((i) => i.explanation), ...r.rewrites.map((w) => w.why), ...r.next_steps, r.band_up?.focus ?? '',
    ];
    const SCRIPT = { ru: /[а-яё]/i, uz: /(?:oʻ|gʻ|sh|ch)/, en: /\b(?:the|and|is)\b/ };
    for (const lang of ['en', 'ru', 'uz']) {
      for (const name of FIXTURES) {
        const result = assess(request(fixture(name), { feedback_language: lang, exam: 'cefr', task: 'essay' }));
        for (const t of texts(result).filter(Boolean)) {
          assert.doesNotMatch(t, /\{\w+\}/, `${lang}: ${t}`);
          if (lang === 'uz') assert.doesNotMatch(t.replace(/“[^”]*”/g, ''), /[og]['‘’`]/i, `uz apostrophes: ${t}`);
        }
        assert.match(result.overall.summary, SCRIPT[lang], `${lang} ${name}`);
      }
    }
  });

  test('the same request always gives the same result', () => {
    for (const name of FIXTURES) {
      const once = assess(request(fixture(name), { feedback_language: 'ru' }));
      const twice = assess(request(fixture(name), { feedback_language: 'ru' }));
      assert.deepEqual(twice, once);
    }
  });

  test('two submissions of the same text get the same result but for its time', async () => {
    const clock = manualClock();
    const centre = await startSim({ now: clock, settings: { queueAhead: 0, runMs: 10 } });
    try {
      const text = fixture('technology-essay.txt');
      const a = await centre.submit(assessmentRequest({ text }));
      clock.advance(5000);
      const b = await centre.submit(assessmentRequest({ text }));
      clock.advance(20);
      const resultA = (await centre.status(a.json.data.id)).json.data.result;
      const resultB = (await centre.status(b.json.data.id)).json.data.result;
      assert.notEqual(resultA.created_at, resultB.created_at);
      assert.deepEqual({ ...resultA, created_at: null }, { ...resultB, created_at: null });
    } finally {
      await centre.close();
    }
  });
});
