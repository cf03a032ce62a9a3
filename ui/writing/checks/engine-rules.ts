import type { LintConfig } from 'harper.js';

/** The engine's rules switched off for learners: each misled more than it helped on learner essays. */
export const ENGINE_RULES_OFF: LintConfig = {};
