// The rules in order of precedence: where two quotations overlap, the earlier rule wins
// (after major issues, which always win).
import { agreement } from './agreement.mjs';
import { articles } from './articles.mjs';
import { coherence } from './coherence.mjs';
import { forms } from './forms.mjs';
import { prepositions } from './prepositions.mjs';
import { punctuation } from './punctuation.mjs';
import { register } from './register.mjs';
import { spelling } from './spelling.mjs';
import { taskFit } from './task-fit.mjs';
import { vocabulary } from './vocabulary.mjs';

export const RULES = [taskFit, agreement, forms, articles, prepositions, spelling, punctuation, coherence, register, vocabulary];

export function findCandidates(ctx) {
  return RULES.flatMap((rule) => rule(ctx));
}
