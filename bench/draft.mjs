// A 5,000-word draft for the typing benchmark: 25 paragraphs of 200 words, the same every run.
const VOCABULARY = (
  'people community belonging essential well being cities grow every year while families move closer to work ' +
  'schools offer students chances to meet friends clubs give support when life becomes difficult moreover ' +
  'governments should invest in parks libraries and public transport because shared spaces build trust ' +
  'however pressure to conform may exclude those who are different therefore healthy groups stay open'
).split(' ');

export function draftContent(paragraphs = 25, words = 200) {
  let seed = 7;
  const next = () => (seed = (seed * 48271) % 2147483647);
  const blocks = [];
  for (let p = 0; p < paragraphs; p++) {
    const list = [];
    for (let w = 0; w < words; w++) list.push(VOCABULARY[next() % VOCABULARY.length]);
    list[0] = list[0][0].toUpperCase() + list[0].slice(1);
    blocks.push(`<p>${list.join(' ')}.</p>`);
  }
  return blocks.join('');
}

export function benchDocument() {
  const now = Date.now();
  return {
    id: 'draft-bench',
    title: 'Typing benchmark',
    exam: 'ielts_academic',
    task: 'task2',
    prompt: 'Some people believe that a sense of belonging is essential. To what extent do you agree or disagree?',
    content: draftContent(),
    notes: '',
    target: 250,
    // Untimed: the burst must cause no library update but the editor's own.
    timerMinutes: 0,
    timeSpent: 0,
    words: 5000,
    createdAt: now,
    updatedAt: now,
    assessments: [],
    pending: null,
  };
}

export function libraryText() {
  return JSON.stringify({ format: 'writer.library', version: 2, savedAt: new Date().toISOString(), documents: [benchDocument()], activity: {} });
}

/** What the student types: 200 keys, words and spaces. */
export const KEYS = 'and yet the quiet evenings at the library taught me more than any lecture because people shared what they knew with strangers who became friends over many months of patient work together in a small town'.slice(0, 200);
