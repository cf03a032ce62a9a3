// Sample drafts and assessments for the PDF tests and the benchmark (not part of the app's bundle).
import type { Document } from '../../library/document';
import { normaliseResult, type Assessment, type IssueType } from '../../model/result';

const NOW = Date.UTC(2025, 2, 14, 9, 30);

const SENTENCES = [
  'Many people believe that technology has changed the way students learn at school and at home.',
  'Online courses let learners practise at their own pace, although some of them lose their motivation.',
  'Teachers, on the other hand, argue that a classroom gives a structure that no screen can replace.',
  'In my view the best results come from a careful mix of both approaches rather than from either alone.',
  'For example, a student who watches a lecture at home can spend the lesson discussing what they did not understand.',
  'However, this only works when families can afford a reliable internet connection and a quiet place to study.',
];

/** About `words` words of essay text in paragraphs of five sentences. */
export function essayText(words: number): string {
  const paragraphs: string[] = [];
  let sentences: string[] = [];
  let count = 0;
  for (let i = 0; count < words; i++) {
    const sentence = SENTENCES[i % SENTENCES.length] ?? '';
    sentences.push(sentence);
    count += sentence.split(' ').length;
    if (sentences.length === 5) {
      paragraphs.push(sentences.join(' '));
      sentences = [];
    }
  }
  if (sentences.length) paragraphs.push(sentences.join(' '));
  return paragraphs.join('\n\n');
}

export function sampleDraft(fields: Partial<Document> = {}): Document {
  return {
    id: 'draft-sample',
    title: 'Technology and learning',
    exam: 'ielts_academic',
    task: 'task2',
    prompt: 'Some people think that technology has made learning easier. To what extent do you agree or disagree?',
    content: '<p>Text.</p>',
    notes: '',
    target: 250,
    timerMinutes: 40,
    timeSpent: 1500,
    words: 0,
    createdAt: NOW,
    updatedAt: NOW,
    assessments: [],
    pending: null,
    ...fields,
  };
}

/** A draft that uses every block: headings, lists, a quotation, inline styles, an empty hint, odd characters. */
export function richDraft(): Document {
  return sampleDraft({
    title: 'Oʻzbek tili and “mixed” text',
    content: [
      '<p data-label="Intro" data-hint="Paraphrase the question"><br></p>',
      '<h2>Introduction</h2>',
      '<p>Technology is <strong>everywhere</strong>, and it has <em>changed</em> how we <u>learn</u>. Oʻzbekiston students agree 😀.</p>',
      '<ul><li>First bullet point</li><li>  </li><li>Second bullet point</li></ul>',
      '<ol><li>One</li><li>Two</li><li>Three</li></ol>',
      '<blockquote>A quotation from someone well known about schools.</blockquote>',
      `<p>${essayText(60)}</p>`,
    ].join(''),
    notes: 'Remember the linking words\n\nCheck the word count',
    words: 120,
  });
}

const ISSUE_TYPES: IssueType[] = ['grammar', 'vocabulary', 'spelling', 'punctuation', 'style', 'coherence', 'task'];

/** A full assessment of `text` with `count` corrections, each quoting a distinct passage. */
export function sampleAssessment(text: string, count: number, fields: { summary?: string; feedbackLanguage?: string } = {}): Assessment {
  const words = text.split(/\s+/).filter(Boolean);
  const issues = Array.from({ length: count }, (_, i) => {
    const at = Math.floor(((i + 0.5) * words.length) / count);
    return {
      quote: words.slice(at, at + 2).join(' '),
      type: ISSUE_TYPES[i % ISSUE_TYPES.length],
      severity: i % 3 === 0 ? 'major' : 'minor',
      suggestion: i % 4 === 3 ? words.slice(at, at + 2).join(' ') : `better ${i + 1}`,
      explanation: i % 2 ? '' : 'A clearer word choice keeps the sentence precise.',
    };
  });
  const result = normaliseResult({
    mode: 'full',
    model: 'writer-large-2-1',
    overall: { scale: 'ielts_band', band: 6.5, summary: fields.summary ?? 'A clear position with relevant support; range and accuracy limit the band.' },
    criteria: [
      { key: 'task_response', score: 7, max: 9, summary: 'Addresses all parts of the task.', strengths: ['Clear position'], improvements: ['Extend the examples'] },
      { key: 'coherence_cohesion', score: 6, max: 9, summary: 'Logical order with some mechanical linking.', strengths: [], improvements: ['Vary the linking words', 'Use referencing'] },
      { key: 'lexical_resource', score: 6.5, max: 9, summary: 'A sufficient range.', strengths: ['Some less common words'], improvements: [] },
      { key: 'grammatical_range_accuracy', score: 6, max: 9, summary: 'A mix of simple and complex forms.', strengths: [], improvements: [] },
    ],
    word_count: { count: words.length, minimum: 250, ok: true },
    issues,
    rewrites: [
      { original: 'Many people believe that technology has changed the way students learn.', improved: 'It is widely held that technology has transformed how students learn.', why: 'More precise and formal.' },
      { original: 'Teachers argue that a classroom gives a structure.', improved: 'Teachers maintain that a classroom provides structure.', why: '' },
    ],
    next_steps: ['Plan each paragraph around one idea.', 'Learn five topic words a day.', 'Check articles before you finish.'],
    band_up: { target: 7, focus: 'Develop each main idea with a specific example and vary the linking devices.' },
    created_at: '2025-03-14T09:30:00.000Z',
  });
  if (!result) throw new Error('sample result');
  return {
    id: 'as-sample',
    clientRef: 'ref-sample',
    createdAt: result.created_at,
    mode: 'full',
    exam: 'ielts_academic',
    task: 'task2',
    feedbackLanguage: fields.feedbackLanguage ?? 'en',
    text,
    wordCount: words.length,
    result,
  };
}

/** A draft of about `words` words with one assessment carrying `corrections` corrections. */
export function assessedDraft(words: number, corrections: number, fields: { summary?: string; feedbackLanguage?: string } = {}): Document {
  const text = essayText(words);
  const content = text.split('\n\n').map((p) => `<p>${p}</p>`).join('');
  return sampleDraft({ content, words, assessments: [sampleAssessment(text, corrections, fields)] });
}
