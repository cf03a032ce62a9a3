import type { ProseEntry } from './prose-entry';

/** IELTS Task 2 essays (Academic and General Training share them), after the sample questions. */
export const IELTS_TASK2: readonly ProseEntry[] = [
  { kind: 'opinion', topic: 'technology', prompt: 'Some people believe that artificial intelligence will soon do most of the work that teachers do today. To what extent do you agree or disagree?' },
  { kind: 'opinion', topic: 'health', prompt: 'Governments should tax sugary drinks and fast food heavily in order to improve public health. To what extent do you agree or disagree?' },
  { kind: 'opinion', topic: 'culture', prompt: 'Museums and art galleries should be free for everyone to enter. To what extent do you agree or disagree?' },
  { kind: 'discussion', topic: 'education', prompt: 'Some people think that children should start school at the age of four, while others believe they should not start before seven. Discuss both views and give your own opinion.' },
  { kind: 'discussion', topic: 'work', prompt: 'Some people believe that it is better to stay with one employer for a whole career, while others think people should change jobs often. Discuss both views and give your own opinion.' },
  { kind: 'discussion', topic: 'environment', prompt: 'Some people say that protecting the environment is the job of governments and large companies, while others say that individuals must take responsibility. Discuss both views and give your own opinion.' },
  { kind: 'advantages', topic: 'travel', prompt: 'Many people now take holidays in distant countries rather than in their own. Do the advantages of this trend outweigh the disadvantages?' },
  { kind: 'advantages', topic: 'shopping', prompt: 'In many countries small local shops are being replaced by large supermarkets and online stores. Do the advantages of this development outweigh the disadvantages?' },
  { kind: 'advantages', topic: 'family', prompt: 'In some countries more and more young adults continue to live with their parents until their thirties. Is this a positive or a negative development?' },
  { kind: 'problem', topic: 'cities', prompt: 'Housing in many large cities has become too expensive for young people. What are the causes of this problem, and what can be done to solve it?' },
  { kind: 'problem', topic: 'environment', prompt: 'In many parts of the world fresh water is becoming scarce. What are the causes of this, and what measures could governments and individuals take?' },
  { kind: 'problem', topic: 'media', prompt: 'False news spreads quickly on social media. What problems does this cause, and how could they be reduced?' },
  { kind: 'problem', topic: 'health', prompt: 'Fewer adults today take regular exercise than in the past. What are the reasons for this, and what could be done to encourage more people to be active?' },
  { kind: 'two-part', topic: 'sport', prompt: 'Top athletes earn far more money than doctors or teachers. Why is this so? Is it fair?' },
  { kind: 'two-part', topic: 'culture', prompt: 'Many traditional crafts, such as pottery and hand weaving, are disappearing. Why is this happening? Should anything be done to keep them alive?' },
  { kind: 'two-part', topic: 'money', prompt: 'More and more people pay for everything by card or phone and rarely use cash. Why is this happening? Will cash disappear completely in the future?' },
];
