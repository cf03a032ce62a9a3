// Task fit: length, a stated position, an overview, the letter's frame, a title, the question itself.
import { candidate } from '../issue.mjs';
import { openingOf, sentencesOf, wordsOf } from '../text.mjs';

export const POSITION = /\b(?:i(?:[ \t]+(?:strongly|firmly|partly|completely|fully|would|do|personally))?[ \t]+(?:believe|think|agree|disagree|feel|argue|support|oppose)|i[ \t]+am[ \t]+(?:convinced|in[ \t]+favour|against)|in[ \t]+my[ \t]+(?:opinion|view)|from[ \t]+my[ \t]+(?:point[ \t]+of[ \t]+view|perspective)|it[ \t]+seems[ \t]+to[ \t]+me|personally|my[ \t]+(?:view|opinion|position)[ \t]+is)\b/i;
export const OVERVIEW = /\b(?:overall|in[ \t]+general|generally|it[ \t]+is[ \t]+(?:clear|evident|noticeable|apparent)|to[ \t]+summari[sz]e|in[ \t]+summary|the[ \t]+main[ \t]+trend|it[ \t]+can[ \t]+be[ \t]+seen)\b/i;
const GREETING = /^(?:dear|hi|hello|hey|to[ \t]+whom|good[ \t]+(?:morning|afternoon|evening))\b/i;
const CASUAL_GREETING = /^(hi|hey|hello)\b/i;
const SIGN_OFF = /\b(?:regards|sincerely|faithfully|wishes|love|yours|take[ \t]+care|cheers|best|see[ \t]+you|write[ \t]+soon|hugs)\b/i;
const OPINION_PROMPT = /\b(?:agree|opinion|view|think|outweigh|should|better|best|support|do you)\b/i;
const STOPWORDS = new Set(('that this with have from they them their there what which while when where some other '
  + 'into more most such than then these those would could should about your yours will also very many much each '
  + 'write words question extent agree disagree discuss views give reasons your answer include relevant examples '
  + 'knowledge experience least people some believe think others').split(' '));
const OFF_TOPIC_SHARE = 0.15;

export function taskFit(ctx) {
  const { text, taskRow, sentences, paragraphs, words, prompt, formal } = ctx;
  const found = [];
  const first = sentences[0];
  if (!first) return found;
  const note = (spots, key, vars = {}, severity = 'major') => {
    // A name or a one-word line is a poor place to hang a note on; use it only when nothing else is free.
    const present = spots.filter(Boolean);
    const ordered = [...present.filter((s) => wordsOf(s.text).length >= 3), ...present.filter((s) => wordsOf(s.text).length < 3)];
    const openings = ordered.map((sentence) => openingOf(sentence)).filter(Boolean);
    const [first, ...alternatives] = openings;
    if (first) found.push(candidate(first.start, first.end, { type: 'task', severity, key, vars, alternatives }));
  };
  const fromEnd = [...sentences].reverse();

  if (taskRow.minWords > 0 && ctx.count < taskRow.minWords) {
    note(fromEnd, 'task.under_length', { count: ctx.count, min: taskRow.minWords, n: ctx.count });
  }
  if (taskRow.kind === 'essay' && (!prompt.trim() || OPINION_PROMPT.test(prompt)) && !POSITION.test(text)) {
    const intro = sentencesOf(paragraphs[0].text).map((s) => ({ ...s, start: s.start + paragraphs[0].start, end: s.end + paragraphs[0].start }));
    note([...intro.reverse(), ...sentences], 'task.no_position');
  }
  if (taskRow.kind === 'report' && !OVERVIEW.test(text)) {
    note([sentences[1], ...sentences], 'task.no_overview');
  }
  if (taskRow.kind === 'letter') {
    const firstLine = text.trimStart().split('\n')[0];
    const casual = CASUAL_GREETING.exec(firstLine);
    if (!GREETING.test(firstLine)) note(sentences, 'task.no_greeting', {}, 'minor');
    else if (casual && taskRow.task === 'formal_letter') {
      const start = text.indexOf(casual[1]);
      found.push(candidate(start, start + casual[1].length, { type: 'task', suggestion: 'Dear', key: 'task.casual_greeting', vars: { word: casual[1] } }));
    }
    const lastLines = text.trimEnd().split('\n').slice(-3).join(' ');
    if (!SIGN_OFF.test(lastLines)) {
      note(fromEnd, 'task.no_signoff', { example: formal ? 'Yours faithfully,' : 'Best wishes,' }, 'minor');
    }
  }
  if (taskRow.kind === 'article') {
    const firstLine = text.trimStart().split('\n')[0].trim();
    const isTitle = wordsOf(firstLine).length <= 10 && !/[.!?,]$/.test(firstLine) && text.trimStart().includes('\n');
    if (!isTitle) note(sentences, 'task.no_title', {}, 'minor');
  }
  const topic = promptWords(prompt);
  if (topic.length >= 4) {
    const stems = new Set(words.map((w) => stem(w.lower)));
    const covered = topic.filter((w) => stems.has(stem(w))).length;
    if (covered / topic.length < OFF_TOPIC_SHARE) note(sentences, 'task.off_topic');
  }
  return found;
}

function promptWords(prompt) {
  const list = wordsOf(prompt).map((w) => w.lower).filter((w) => w.length >= 4 && !STOPWORDS.has(w));
  return [...new Set(list)];
}

function stem(word) {
  return word.replace(/['’]s$/, '').slice(0, 5);
}
