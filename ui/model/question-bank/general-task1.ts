import type { ProseEntry } from './prose-entry';

/** General Training Task 1 letters, after the sample questions: formal, semi-formal and informal. */
export const GENERAL_TASK1: readonly ProseEntry[] = [
  { kind: 'formal', topic: 'transport', prompt: 'You left a bag on a train last week. Write a letter to the railway company. In your letter: describe the bag and what was in it, say when and where you lost it, and explain how they can return it to you.' },
  { kind: 'formal', topic: 'work', prompt: 'You have seen an advertisement for a part-time job at a hotel. Write a letter to the manager. In your letter: say which job you are applying for, describe your experience, and say when you are available for work.' },
  { kind: 'semi-formal', topic: 'cities', prompt: 'The street lights near your home have not worked for a month. Write a letter to your local council. In your letter: describe where the problem is, explain why it worries local people, and say what you would like the council to do.' },
  { kind: 'semi-formal', topic: 'work', prompt: 'You would like to take two weeks off work for a family event. Write a letter to your manager. In your letter: explain why you need the time, say when you would like to take it, and suggest how your work could be covered.' },
  { kind: 'semi-formal', topic: 'education', prompt: 'Your English teacher is leaving the language centre where you study. Write a letter to the teacher. In your letter: thank them for their help, describe what you have learned, and tell them about your plans.' },
  { kind: 'informal', topic: 'family', prompt: 'A friend has just had a baby. Write a letter to your friend. In your letter: congratulate them, offer some help, and suggest when you could visit.' },
  { kind: 'informal', topic: 'sport', prompt: 'You have recently joined a sports club. Write a letter to a friend. In your letter: describe the club, explain why you joined it, and invite your friend to come with you one day.' },
  { kind: 'informal', topic: 'travel', prompt: 'You have just come back from a trip and you stayed with a friend for a few days. Write a letter to your friend. In your letter: thank them, describe the best part of your stay, and invite them to visit you.' },
];
