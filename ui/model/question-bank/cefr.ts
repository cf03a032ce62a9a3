import type { ProseEntry } from './prose-entry';

/** CEFR multilevel writing, after the sample questions; the word counts follow each task's form. */
export const CEFR_INFORMAL_LETTER: readonly ProseEntry[] = [
  { kind: 'informal', topic: 'travel', prompt: 'Your friend is coming to your city for the first time next week. Write a letter to your friend (about 50 words): say how you will meet, and suggest one place to visit together.' },
  { kind: 'informal', topic: 'sport', prompt: 'Your friend won a school chess competition. Write a letter to your friend (about 50 words): congratulate them and ask how they prepared.' },
  { kind: 'informal', topic: 'family', prompt: 'You have moved to a new flat. Write a letter to your friend (about 50 words): describe your new home and invite your friend to visit.' },
  { kind: 'informal', topic: 'culture', prompt: 'You saw a very good film last weekend. Write a letter to your friend (about 50 words): tell them about it and say why they should see it.' },
  { kind: 'informal', topic: 'education', prompt: 'Your friend has an important exam tomorrow and is nervous. Write a letter to your friend (about 50 words): encourage them and give one piece of advice.' },
];

export const CEFR_FORMAL_LETTER: readonly ProseEntry[] = [
  { kind: 'formal', topic: 'transport', prompt: 'The bus that takes you to work or school is often late. Write a letter to the bus company (120–150 words): describe the problem, explain how it affects passengers, and suggest what the company could do.' },
  { kind: 'formal', topic: 'sport', prompt: 'A new sports centre has opened in your district. Write a letter to the manager (120–150 words): ask about the opening hours, the prices and any classes for beginners.' },
  { kind: 'formal', topic: 'travel', prompt: 'You stayed at a hotel last month and were unhappy with your room. Write a letter to the hotel manager (120–150 words): describe what was wrong and say what you expect the hotel to do.' },
  { kind: 'formal', topic: 'environment', prompt: 'Your town plans to cut down trees in a park to build a car park. Write a letter to the local newspaper (120–150 words): give your opinion and suggest a better plan.' },
  { kind: 'formal', topic: 'work', prompt: 'You would like to work as a volunteer at an international festival in your city. Write a letter to the organisers (120–150 words): introduce yourself, explain why you want to help, and say what you can do.' },
];

export const CEFR_ESSAY: readonly ProseEntry[] = [
  { kind: 'opinion', topic: 'technology', prompt: 'Some people think that children under twelve should not have their own smartphones. Do you agree? Give reasons and examples. (180–200 words)' },
  { kind: 'discussion', topic: 'travel', prompt: 'Some people prefer to travel with a tour group, while others like to travel on their own. Discuss both views and give your opinion. (180–200 words)' },
  { kind: 'advantages', topic: 'work', prompt: 'What are the advantages and disadvantages of having a part-time job while studying? Give your opinion. (180–200 words)' },
  { kind: 'opinion', topic: 'environment', prompt: 'Is it the responsibility of every person to recycle at home? Give reasons for your answer and include examples. (180–200 words)' },
  { kind: 'discussion', topic: 'education', prompt: 'Some people think that homework helps students learn, while others believe it should be stopped. Discuss both views and give your opinion. (180–200 words)' },
];

export const CEFR_ARTICLE: readonly ProseEntry[] = [
  { kind: 'article', topic: 'food', prompt: 'A food magazine is asking readers to write about “A dish from my region”. Write your article. (180–200 words)' },
  { kind: 'article', topic: 'sport', prompt: 'Write an article for a student magazine about a sport or hobby that changed your life. (180–200 words)' },
  { kind: 'article', topic: 'technology', prompt: 'A technology website wants articles titled “An app I could not live without”. Write your article. (180–200 words)' },
  { kind: 'article', topic: 'culture', prompt: 'Write an article for an online magazine about a festival or celebration in your country. (180–200 words)' },
  { kind: 'article', topic: 'health', prompt: 'A health magazine is asking young people to write about “How I stay healthy during exams”. Write your article. (180–200 words)' },
];
