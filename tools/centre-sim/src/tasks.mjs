// The exam tasks a centre accepts, with the word minimum each one is marked against.
export const TASKS = [
  { exam: 'ielts_academic', task: 'task1', minutes: 20, minWords: 150, kind: 'report' },
  { exam: 'ielts_academic', task: 'task2', minutes: 40, minWords: 250, kind: 'essay' },
  { exam: 'ielts_general', task: 'task1', minutes: 20, minWords: 150, kind: 'letter' },
  { exam: 'ielts_general', task: 'task2', minutes: 40, minWords: 250, kind: 'essay' },
  { exam: 'cefr', task: 'informal_letter', minutes: 10, minWords: 50, kind: 'letter' },
  { exam: 'cefr', task: 'formal_letter', minutes: 20, minWords: 120, kind: 'letter' },
  { exam: 'cefr', task: 'essay', minutes: 30, minWords: 180, kind: 'essay' },
  { exam: 'cefr', task: 'article', minutes: 30, minWords: 180, kind: 'article' },
  { exam: 'free', task: 'free', minutes: 0, minWords: 0, kind: 'free' },
];

export const EXAMS = [...new Set(TASKS.map((row) => row.exam))];

export function findTask(exam, task) {
  return TASKS.find((row) => row.exam === exam && row.task === task) ?? null;
}

/** Tasks written in a formal register, where contractions and slang cost marks. */
export function isFormal({ exam, task }) {
  // An article talks to its reader; a friendly tone is part of the task.
  if (exam === 'free' || task === 'informal_letter' || task === 'article') return false;
  // An IELTS General Task 1 letter may be informal; the register follows the prompt.
  return !(exam === 'ielts_general' && task === 'task1');
}
