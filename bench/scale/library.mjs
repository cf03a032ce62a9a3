// Libraries of a student's years of practice, made at bench time and the same every run: drafts of 350 to 450
// words, each with assessments holding the centre simulator's result for its text. The assessor takes milliseconds
// a text, so drafts take their essays from a pool; what a save costs depends on sizes, not on repeats.
import { assess } from '../../tools/centre-sim/src/assessor/index.mjs';

// Sentences as students write them, slips included, so that the assessor finds something to say.
const SENTENCES = [
  'In my opinion the goverment should invest more money in public transport',
  'Many people believes that living in a big city is better than living in the countryside',
  'However there are also alot of disadvantages which we must consider carefully',
  'For example young people can find jobs more easily and they can meet new friends',
  'Moreover technology has changed the way how we communicate with each other',
  'On the other hand some peoples think that traditional values are more important',
  'Firstly, education is the key to a better future for every child in the world',
  'It is clear that the advantages of this trend outweigh its disadvantages',
  'Secondly, the environment is damaged by the growing number of cars on the roads',
  'Parents should spend more time with there children instead of working all day',
  'As a result, many families move to the suburbs where houses are cheaper',
  'Besides, online learning gives students the chance to study at their own pace',
  'Nevertheless, face to face lessons remain the most effective way to learn a language',
  'To sum up, both views have merit but I believe the first one is more convincing',
  'Governments must also make sure that healthcare is available to everyone',
  'Its important to remember that not everyone can afford a private school',
];

const PROMPTS = [
  'Some people believe that a sense of belonging is essential. To what extent do you agree or disagree?',
  'Many cities are growing quickly. Discuss the advantages and disadvantages of this trend.',
  'Online learning is replacing classrooms. Is this a positive or negative development?',
  'Governments should spend more on public transport than on roads. Do you agree?',
];

function random(seed) {
  let state = seed % 2147483647 || 1;
  return () => (state = (state * 48271) % 2147483647);
}

/** Paragraphs of sentences, 350 to 450 words in all. */
function essay(next) {
  const goal = 350 + (next() % 101);
  const paragraphs = [];
  let words = 0;
  while (words < goal) {
    const paragraph = [];
    for (let s = 0; s < 5 && words < goal; s++) {
      let sentence = SENTENCES[next() % SENTENCES.length];
      const all = sentence.split(' ');
      if (words + all.length > goal) sentence = all.slice(0, Math.max(3, goal - words)).join(' ');
      words += sentence.split(' ').length;
      paragraph.push(`${sentence}.`);
    }
    paragraphs.push(paragraph.join(' '));
  }
  return paragraphs;
}

const DAY = 86_400_000;
const START = Date.UTC(2025, 0, 6, 9);

/** The assessor is the costly part; drafts share sentences, so results are kept by their text and mode. */
const results = new Map();
function assessed(text, prompt, mode) {
  const key = `${mode}\n${text}`;
  if (!results.has(key)) {
    results.set(key, assess({ mode, exam: 'ielts_academic', task: 'task2', prompt, text, feedback_language: 'en' }));
  }
  return results.get(key);
}

const POOL = 61;
const essays = Array.from({ length: POOL }, (_, i) => essay(random(1009 + i * 7919)));

/** Draft `index` with its assessments, given as modes, newest first. */
function document(index, modes) {
  const paragraphs = essays[index % POOL];
  const text = paragraphs.join('\n\n');
  const words = text.split(/\s+/).length;
  const prompt = PROMPTS[index % PROMPTS.length];
  const updatedAt = START + index * (DAY / 8);
  return {
    id: `draft-${index.toString(36).padStart(5, '0')}`,
    title: `Practice ${index + 1}: ${prompt.split(' ').slice(0, 4).join(' ')}`,
    exam: 'ielts_academic',
    task: 'task2',
    prompt,
    content: paragraphs.map((p) => `<p>${p}</p>`).join(''),
    notes: index % 3 === 0 ? 'Plan: position, two reasons with examples, conclusion.' : '',
    target: 250,
    timerMinutes: 40,
    timeSpent: 1800 + (index % 600),
    words,
    createdAt: updatedAt - 3_600_000,
    updatedAt,
    assessments: modes.map((mode, a) => {
      // A second version of the text for every other assessment, so that results differ within a draft.
      const assessedText = a % 2 === 0 ? text : paragraphs.slice(1).join('\n\n');
      const createdAt = new Date(updatedAt - a * 600_000).toISOString();
      return {
        id: `as-${index}-${a}`,
        clientRef: `00000000-0000-4000-8000-${String(index * 16 + a).padStart(12, '0')}`,
        createdAt,
        mode,
        exam: 'ielts_academic',
        task: 'task2',
        feedbackLanguage: 'en',
        text: assessedText,
        wordCount: assessedText.split(/\s+/).length,
        result: { ...assessed(assessedText, prompt, mode), created_at: createdAt },
      };
    }),
    pending: null,
  };
}

/** `count` drafts, each with assessments in these modes, as the library file the program reads. */
export function libraryText(count, modes = ['full', 'full']) {
  const documents = Array.from({ length: count }, (_, i) => document(i, modes));
  const activity = {};
  for (let d = 0; d < 60; d++) activity[new Date(START + d * DAY).toISOString().slice(0, 10)] = 300 + d;
  return JSON.stringify({ format: 'writer.library', version: 2, savedAt: new Date(START).toISOString(), documents, activity });
}

/** As many drafts as fit in `bytes`, each with assessments in these modes. */
export function libraryOfSize(bytes, modes) {
  const one = Buffer.byteLength(libraryText(POOL, modes)) / POOL;
  let count = Math.floor(bytes / one);
  let text = libraryText(count, modes);
  while (Buffer.byteLength(text) > bytes) text = libraryText((count = Math.floor(count * 0.99)), modes);
  return { count, text };
}
