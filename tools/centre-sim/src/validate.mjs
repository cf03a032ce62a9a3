// The checks a centre makes on an assessment request before queueing it.
import { EXAMS, findTask } from './tasks.mjs';

const MODES = ['full', 'quick'];
const LANGUAGES = ['uz', 'ru', 'en'];

/** Field → problem, empty when the request is acceptable. */
export function validateRequest(body) {
  if (!body || typeof body !== 'object' || Array.isArray(body)) return { body: 'Expected a JSON object.' };
  const errors = {};
  const need = (field, ok, message) => {
    if (!ok(body[field])) errors[field] = message;
  };
  const text = (v) => typeof v === 'string';
  const count = (v) => Number.isInteger(v) && v >= 0;
  need('client_ref', (v) => text(v) && v.length > 0 && v.length <= 100, 'A non-empty string of at most 100 characters.');
  need('mode', (v) => MODES.includes(v), `One of ${MODES.join(', ')}.`);
  need('exam', (v) => EXAMS.includes(v), `One of ${EXAMS.join(', ')}.`);
  if (!errors.exam) need('task', (v) => text(v) && findTask(body.exam, v), `A task of the exam ${body.exam}.`);
  need('prompt', text, 'A string (empty when there is no question).');
  need('text', (v) => text(v) && v.trim().length > 0, 'The text to assess.');
  need('word_count', count, 'A whole number.');
  need('feedback_language', (v) => LANGUAGES.includes(v), `One of ${LANGUAGES.join(', ')}.`);
  if ('minutes_used' in body) need('minutes_used', (v) => Number.isInteger(v) && v >= 1, 'A whole number of at least 1, or left out.');
  if ('time_limit_minutes' in body) need('time_limit_minutes', count, 'A whole number, or left out.');
  return errors;
}
