import type { ProseEntry } from './prose-entry';

/** General Training Task 2 essays: everyday subjects, as the General Training paper sets them. */
export const GENERAL_TASK2: readonly ProseEntry[] = [
  { kind: 'opinion', topic: 'family', prompt: 'Some people think that parents should teach children how to manage money from an early age. To what extent do you agree or disagree?' },
  { kind: 'opinion', topic: 'work', prompt: 'It is better for a person to have a job they enjoy than a job that pays well. To what extent do you agree or disagree?' },
  { kind: 'opinion', topic: 'food', prompt: 'Cooking at home is a skill that every young person should learn at school. To what extent do you agree or disagree?' },
  { kind: 'discussion', topic: 'cities', prompt: 'Some people prefer to live in a big city, while others prefer a small town or the countryside. Discuss both views and give your own opinion.' },
  { kind: 'discussion', topic: 'money', prompt: 'Some people think that it is better to rent a home, while others believe buying one is always wiser. Discuss both views and give your own opinion.' },
  { kind: 'advantages', topic: 'shopping', prompt: 'Many people now buy second-hand clothes and furniture instead of new ones. Do the advantages of this outweigh the disadvantages?' },
  { kind: 'advantages', topic: 'technology', prompt: 'Many families now use smart speakers and other devices that listen to them at home. Do the advantages of these devices outweigh the disadvantages?' },
  { kind: 'problem', topic: 'transport', prompt: 'Traffic near schools is heavy in the morning, and many children are driven to school. Why is this a problem, and what could be done about it?' },
  { kind: 'problem', topic: 'health', prompt: 'Many people find it hard to sleep well. What are the causes of this, and what can people do to sleep better?' },
  { kind: 'problem', topic: 'environment', prompt: 'A great deal of food is thrown away by shops and households. Why does this happen, and how could the amount be reduced?' },
  { kind: 'two-part', topic: 'culture', prompt: 'Fewer people today read printed books for pleasure. Why is this? What can be done to encourage reading?' },
  { kind: 'two-part', topic: 'family', prompt: 'In many places neighbours hardly know each other any more. Why is this? How can people build a stronger community where they live?' },
];
