// Drafts that read like a student's IELTS essays: paragraphs of 50 to 110 words, sentences of 12 to 30 words, with
// a slip or two in each paragraph (a wrong article, a misspelt word), the same text every run.

const OPENERS = [
  'In my opinion,', 'However,', 'Moreover,', 'For example,', 'On the other hand,', 'As a result,', 'In addition,',
  'Nevertheless,', 'To begin with,', 'Furthermore,', 'In many countries,', 'Of course,', 'At the same time,',
];
const SUBJECTS = [
  'many people', 'young adults', 'local governments', 'most teachers', 'working parents', 'students in large cities',
  'some employers', 'older residents', 'families on low incomes', 'international companies', 'experts in education',
  'the media', 'critics of this idea', 'supporters of the plan',
];
const VERBS = [
  'believe that', 'argue that', 'often feel that', 'have suggested that', 'are convinced that', 'tend to think that',
  'would agree that', 'sometimes claim that',
];
const CLAIMS = [
  'public transport should be free for everyone', 'children learn more when they work in small groups',
  'online courses cannot replace a good teacher', 'cities need more parks and quiet public spaces',
  'young people spend too much time on their phones', 'museums should not charge visitors for entry',
  'working from home makes employees more productive', 'tourism brings both money and problems to small towns',
  'healthy food ought to be cheaper than fast food', 'university education should be paid for by the state',
  'traditional skills are disappearing in modern society', 'advertising has a strong influence on what children want',
  'learning a second language opens many doors at work', 'sport at school teaches discipline and respect',
  'people are happier in smaller communities', 'the internet has changed the way we read the news',
];
const REASONS = [
  'because it reduces traffic in the centre of the city', 'since fewer cars mean cleaner air for everyone',
  'as it gives poorer families the same chances as others', 'because habits formed early are hard to change later',
  'since teachers can notice when a student is struggling', 'as shared spaces help neighbours to trust each other',
  'because the cost of living keeps rising every year', 'since employers now expect flexible and creative staff',
  'as a healthy population costs the state less money', 'because many students cannot afford high fees',
  'since a quiet office is not always easy to find', 'as visitors often leave before they spend any money',
];
// Each holds one slip a student makes and the engine finds.
const SLIPS = [
  'For instance, a apple a day is still good advice for busy students.',
  'This is a important point that many writers ignore in their essays.',
  'Most people want a cleaner enviroment for their children and grandchildren.',
  'The goverment should listen more carefully to the opinions of ordinary citizens.',
  'I beleive that every child deserves a safe place to study after school.',
  'Students often recieve too little feedback on their written work at school.',
  'It is a unusual situation when a whole town agrees about a new road.',
  'Teenagers need more oportunities to take part in local projects and clubs.',
];

const count = (text) => text.split(/\s+/).filter(Boolean).length;

/** `words` words of paragraphs as the editor stores them (`<p>…</p>`), and their plain texts. */
export function essayDraft(words, seed = 11) {
  let state = seed;
  const next = (n) => {
    state = (state * 48271) % 2147483647;
    return state % n;
  };
  const pick = (list) => list[next(list.length)];
  const sentence = () => {
    const parts = [next(3) === 0 ? '' : pick(OPENERS), pick(SUBJECTS), pick(VERBS), pick(CLAIMS)];
    if (next(3) !== 0 || count(parts.join(' ')) < 12) parts.push(pick(REASONS));
    let text = parts.filter(Boolean).join(' ');
    text = text[0].toUpperCase() + text.slice(1);
    return `${text}.`;
  };
  const paragraphs = [];
  let total = 0;
  while (total < words) {
    const target = Math.min(50 + next(61), Math.max(50, words - total));
    const slip = pick(SLIPS);
    const sentences = [];
    let length = count(slip);
    while (length < target) {
      const s = sentence();
      if (length + count(s) > 110) break;
      sentences.push(s);
      length += count(s);
    }
    sentences.splice(1 + next(sentences.length), 0, slip);
    const text = sentences.join(' ');
    paragraphs.push(text);
    total += count(text);
  }
  return { texts: paragraphs, content: paragraphs.map((p) => `<p>${p}</p>`).join(''), words: total };
}
