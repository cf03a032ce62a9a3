import { escapeHtml } from './structures';
import type { ExamId, TaskId } from './tasks';

// The questions are English in every interface language: the student writes in English.
const TASK2 = [
  'Some people believe that a sense of belonging to a community is essential for a person’s well-being. To what extent do you agree or disagree?',
  'Some people think that cities should preserve old buildings, while others believe they should be replaced with modern ones. Discuss both views and give your own opinion.',
  'In many large cities, people spend more and more time commuting to work. What are the causes of this problem, and what measures could be taken to solve it?',
  'More and more people are choosing to work from home. Do the advantages of this development outweigh the disadvantages?',
  'Many young people today know more about international celebrities than about the history of their own country. Why is this the case? What can be done about it?',
  'Some people say that university education should be free for every student. To what extent do you agree or disagree?',
  'Children today spend much of their free time on screens. Is this a positive or a negative development?',
  'Governments should spend money on public transport rather than on building new roads. To what extent do you agree or disagree?',
] as const;

export const SAMPLE_QUESTIONS: Readonly<Record<string, readonly string[]>> = {
  'ielts_academic:task2': TASK2,
  'ielts_general:task2': TASK2,
  'ielts_academic:task1': [
    'The chart shows the percentage of households with internet access in three countries in 2000, 2010 and 2020. Uzbekistan: 2%, 21%, 76%. Kazakhstan: 3%, 31%, 86%. Turkey: 7%, 42%, 90%. Summarise the information by selecting and reporting the main features, and make comparisons where relevant.',
    'The table shows how many tourists (in millions) visited four cities in 2015 and 2023. Samarkand: 1.1 and 2.9. Bukhara: 0.8 and 1.7. Khiva: 0.4 and 1.2. Tashkent: 1.6 and 2.4. Summarise the information by selecting and reporting the main features, and make comparisons where relevant.',
    'The diagram shows how tea is produced: the leaves are picked, withered for 12–18 hours, rolled, oxidised for 1–3 hours, dried at about 120°C, then sorted and packed. Summarise the information by selecting and reporting the main features.',
    'The two maps show a town centre in 2005 and today. In 2005 there was a market square, a bus station, a row of small shops on River Street and a car park. Today the square is a pedestrian plaza with a fountain, the bus station has moved to the northern edge of town, a shopping centre has replaced the small shops and the car park has become a park. Summarise the information by selecting and reporting the main features, and make comparisons where relevant.',
  ],
  'ielts_general:task1': [
    'You recently attended a short course at a local college. Write a letter to the course organiser. In your letter: say what you enjoyed about the course, describe a problem you had, and suggest an improvement for future courses.',
    'A friend from another country is planning to visit you next month. Write a letter to your friend. In your letter: suggest the best time to come, describe some places you will visit together, and tell them what to bring.',
    'You bought a new phone online, but it stopped working after one week. Write a letter to the shop. In your letter: explain what happened, say how this has affected you, and say what you would like the shop to do.',
    'Your neighbours have been making a lot of noise late at night. Write a letter to them. In your letter: describe the noise, explain how it affects you, and suggest a solution.',
  ],
  'cefr:informal_letter': [
    'Your friend has invited you to a birthday party next Saturday, but you cannot go. Write a letter to your friend (about 50 words): apologise, explain why you cannot come, and suggest meeting another day.',
    'Your friend wants to start learning English and asks for your advice. Write a short letter (about 50 words) with two useful tips.',
    'You borrowed a book from your friend and lost it. Write a letter to your friend (about 50 words): apologise and offer a solution.',
  ],
  'cefr:formal_letter': [
    'You recently bought a laptop online, but it arrived damaged. Write a letter to the company (120–150 words): describe the problem, explain how it affects you, and say what you want them to do.',
    'Your city plans to close the only public library in your district. Write a letter to the city council (120–150 words): explain why the library matters and suggest an alternative.',
    'You want to join a summer English course at a language centre. Write a letter (120–150 words): introduce yourself, ask about the dates and prices, and ask whether accommodation is available.',
  ],
  'cefr:essay': [
    'Some people think that students learn better at home with online lessons, while others believe that classrooms are essential. Discuss both views and give your opinion. (180–200 words)',
    'Should mobile phones be banned in schools? Give reasons for your answer and include examples from your own experience. (180–200 words)',
    'Many people believe that learning a foreign language is more important today than ever before. Do you agree? (180–200 words)',
  ],
  'cefr:article': [
    'A youth magazine is asking readers for articles titled “The skill everyone should learn”. Write your article. (180–200 words)',
    'Write an article for your school website about a place in your city that every visitor should see. (180–200 words)',
    'An online magazine wants articles about “The best day of my year”. Write your article. (180–200 words)',
  ],
};

export function sampleQuestions(exam: string, task: string): readonly string[] {
  return SAMPLE_QUESTIONS[`${exam}:${task}`] ?? [];
}

/** The next sample after `index`, wrapping to the first. */
export function nextSampleIndex(index: number, count: number): number {
  return count > 0 ? (index + 1) % count : 0;
}

const EXAMPLE_PARAGRAPHS = [
  'Across time and place, humans have sought connection. From ancient tribes to online forums, the need to belong is woven into our social fabric. In my view, a sense of belonging is not merely desirable; it is fundamental to well-being, because it shapes how we see ourselves and how confidently we face lifes challenges.',
  'Firstly, belonging provides emotional security. When people feel accepted and valued, stress decreases and resilience increases. For example, international students who join clubs can build friendships and feel part of something larger then themselves. This support does not remove every difficulty, but it makes unfamiliar situations more easier to face. Even a weekly meeting with classmates can turn a lonely term abroad into a time of real growth.',
  'Moreover, belonging encourages positive behaviour and personal growth. Communities establish norms and shared goals that guide individuals toward constructive choices. Young people who feel connected to their schools or neighbourhoods are more likely to volunteer, to persevere academically and to contribute to society. In my own neighbourhood in Tashkent, residents who meet every Friday to clean the local park have also become a support network for older neighbours.',
  'That said, belonging can have a darker side. Pressure to conform may stifle individuality or exclude those who are different. A healthy community therefore needs open boundaries: it should offer people a stable home without demanding that they give up every difference.',
  'In conclusion, belonging is both a personal need and a social resource. When communities combine acceptance with openness, they give individuals the confidence to grow while preserving the freedom to be themselves.',
];

/** A finished draft for a first look; the deliberate slips give an assessment something to find. */
export const EXAMPLE_ESSAY: { title: string; exam: ExamId; task: TaskId; prompt: string; content: string } = {
  title: 'The architecture of belonging',
  exam: 'ielts_academic',
  task: 'task2',
  prompt: TASK2[0],
  content: EXAMPLE_PARAGRAPHS.map((text) => `<p>${escapeHtml(text)}</p>`).join(''),
};
