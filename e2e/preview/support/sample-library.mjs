// A library with a few drafts, results on both scales and a week of writing, for the screens that list them.
const DAY = 86400000;

function dayKey(time) {
  const d = new Date(time);
  const two = (n) => String(n).padStart(2, '0');
  return `${d.getFullYear()}-${two(d.getMonth() + 1)}-${two(d.getDate())}`;
}

const assessment = (id, daysAgo, overall, mode = 'full') => ({
  id,
  clientRef: `ref-${id}`,
  createdAt: new Date(Date.now() - daysAgo * DAY).toISOString(),
  mode,
  exam: 'ielts_academic',
  task: 'task2',
  feedbackLanguage: 'en',
  text: 'text',
  wordCount: 260,
  result: { mode, overall, criteria: [], word_count: { count: 260, minimum: 250, ok: true }, issues: [], rewrites: [], next_steps: [], band_up: null, created_at: new Date(Date.now() - daysAgo * DAY).toISOString() },
});

const doc = (id, fields) => ({
  id,
  notes: '',
  timeSpent: 0,
  createdAt: Date.now() - 20 * DAY,
  assessments: [],
  pending: null,
  ...fields,
});

export function sampleLibrary(now = Date.now()) {
  const para = (text) => `<p>${text}</p>`;
  const documents = [
    doc('d-belong', {
      title: 'Why community matters',
      exam: 'ielts_academic',
      task: 'task2',
      prompt: 'Some people believe that a sense of Belonging to a community is essential for a person’s well-being. To what extent do you agree or disagree?',
      content: para('Across time and place, humans have sought connection. From ancient tribes to online forums, the need to belong is woven into our social fabric.') + para('Firstly, belonging provides emotional security.'),
      target: 250,
      timerMinutes: 40,
      words: 120,
      updatedAt: now - 2 * 3600000,
      assessments: [
        assessment('a3', 1, { score: 6, band: 6, scale: 'ielts_band' }),
        assessment('a2', 3, { score: 6.5, band: 6.5, scale: 'ielts_band' }),
        assessment('a1', 6, { score: 6, band: 6, scale: 'ielts_band' }),
      ],
    }),
    doc('d-cefr', {
      title: 'Phones in schools',
      exam: 'cefr',
      task: 'essay',
      prompt: 'Should mobile phones be banned in schools? Give reasons for your answer and include examples from your own experience. (180–200 words)',
      content: para('Phones are everywhere, and schools are no exception.'),
      target: 180,
      timerMinutes: 30,
      words: 190,
      updatedAt: now - 26 * 3600000,
      assessments: [assessment('c1', 2, { score: 71, level: 'B2', scale: 'cefr' })],
    }),
    doc('d-letter', {
      title: 'Letter to the course organiser',
      exam: 'ielts_general',
      task: 'task1',
      prompt: '',
      content: para('Dear Sir or Madam,'),
      target: 150,
      timerMinutes: 20,
      words: 4,
      updatedAt: now - 5 * DAY,
      assessments: [assessment('q1', 4, { score: 7.5, band: 7.5, scale: 'ielts_band' }, 'quick')],
    }),
    doc('d-free', {
      title: 'Morning pages',
      exam: 'free',
      task: 'free',
      prompt: '',
      content: para('I woke up early and wrote.'),
      target: 0,
      timerMinutes: 0,
      words: 6,
      updatedAt: now - 9 * DAY,
    }),
  ];
  const activity = {};
  [0, 1, 2, 4].forEach((back, i) => (activity[dayKey(now - back * DAY)] = [120, 340, 80, 560][i]));
  return JSON.stringify({ format: 'writer.library', version: 2, documents, activity });
}
