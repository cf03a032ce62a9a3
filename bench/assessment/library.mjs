// A 1,000-word draft with a full assessment of it (11 criteria, 40 corrections, rewrites, next steps) and an
// older quick check, so that the report draws its history chart too. The same every run.
const VOCABULARY = (
  'people community belonging essential cities grow every year while families move closer to work schools offer ' +
  'students chances to meet friends clubs give support when life becomes difficult moreover governments should ' +
  'invest in parks libraries and public transport because shared spaces build trust however pressure to conform ' +
  'may exclude those who are different therefore healthy groups stay open neighbours volunteers festivals markets ' +
  'teachers parents elderly residents newcomers traditions languages sports teams online forums local councils'
).split(' ');

const TYPES = ['grammar', 'vocabulary', 'spelling', 'punctuation', 'style', 'coherence', 'task'];
const CRITERIA = [
  'task_response', 'coherence_cohesion', 'lexical_resource', 'grammatical_range_accuracy', 'task_achievement',
  'task_fulfilment', 'organisation', 'vocabulary', 'grammar', 'clarity', 'structure',
];

/** Ten paragraphs of 100 words. */
export function essayParagraphs(paragraphs = 10, words = 100) {
  let seed = 11;
  const next = () => (seed = (seed * 48271) % 2147483647);
  const out = [];
  for (let p = 0; p < paragraphs; p++) {
    const list = [];
    for (let w = 0; w < words; w++) list.push(VOCABULARY[next() % VOCABULARY.length]);
    list[0] = list[0][0].toUpperCase() + list[0].slice(1);
    out.push(`${list.join(' ')}.`);
  }
  return out;
}

/** `count` corrections quoting passages of two to four words spread evenly through `text`. */
function issues(text, count) {
  const words = text.split(/\s+/);
  return Array.from({ length: count }, (_, i) => {
    const at = Math.floor(((i + 0.5) * words.length) / count);
    const quote = words.slice(at, at + 2 + (i % 3)).join(' ');
    return {
      quote,
      type: TYPES[i % TYPES.length],
      severity: i % 5 === 0 ? 'major' : 'minor',
      suggestion: `${quote} instead`,
      explanation: 'A more precise choice makes the point clearer to the reader.',
    };
  });
}

function assessment({ id, text, count, mode, band, createdAt, full }) {
  return {
    id, clientRef: `ref-${id}`, createdAt, mode, exam: 'ielts_academic', task: 'task2', feedbackLanguage: 'en',
    text, wordCount: text.split(/\s+/).length,
    result: {
      mode,
      model: 'writer-large-2-1',
      overall: { scale: 'ielts_band', band, label: '', summary: 'A clear position with relevant support; range and accuracy hold the band back.' },
      criteria: full
        ? CRITERIA.map((key, i) => ({
          key, score: 5 + (i % 4) * 0.5, max: 9, summary: 'Addresses the task with a clear line of argument.',
          strengths: ['A clear position throughout', 'Relevant examples'], improvements: ['Develop each example further'],
        }))
        : [],
      word_count: { count: text.split(/\s+/).length, minimum: 250, ok: true },
      issues: issues(text, count),
      rewrites: full
        ? [0, 1, 2].map((i) => ({
          original: text.split('. ')[i]?.slice(0, 90) ?? '', improved: 'Shared spaces such as parks and libraries build trust between neighbours.', why: 'More precise and formal.',
        }))
        : [],
      next_steps: full ? ['Plan each paragraph around one idea.', 'Learn five topic words a day.', 'Check articles before you finish.', 'Vary the linking words.'] : [],
      band_up: full ? { target: 7, focus: 'Develop each main idea with a specific example and vary the linking devices.' } : null,
      created_at: createdAt,
    },
  };
}

export function benchDocument() {
  const paragraphs = essayParagraphs();
  const text = paragraphs.join('\n\n');
  const now = Date.now();
  return {
    id: 'draft-bench', title: 'Belonging', exam: 'ielts_academic', task: 'task2',
    prompt: 'Some people believe that a sense of belonging is essential. To what extent do you agree or disagree?',
    content: paragraphs.map((p) => `<p>${p}</p>`).join(''),
    notes: '', target: 250, timerMinutes: 0, timeSpent: 2400, words: 1000, createdAt: now, updatedAt: now,
    assessments: [
      assessment({ id: 'as-full', text, count: 40, mode: 'full', band: 6.5, createdAt: new Date(now - 60e3).toISOString(), full: true }),
      assessment({ id: 'as-quick', text, count: 12, mode: 'quick', band: 6, createdAt: new Date(now - 86400e3).toISOString(), full: false }),
    ],
    pending: null,
  };
}

export function libraryText() {
  return JSON.stringify({ format: 'writer.library', version: 2, savedAt: new Date().toISOString(), documents: [benchDocument()], activity: {} });
}
