import type { Document } from '../../library/document';
import type { Prefs } from '../../prefs/record';
import type { Dialect, EngineSettings } from './protocol';

/** The student's own words, as the preferences record keeps them. */
export function myWords(prefs: Prefs): string[] {
  const words = prefs.myWords;
  return Array.isArray(words) ? words.filter((w): w is string => typeof w === 'string' && w !== '') : [];
}

export function checkDialect(prefs: Prefs): Dialect {
  return prefs.checkDialect === 'american' ? 'american' : 'british';
}

export function checkSettings(prefs: Prefs, doc: Document | undefined): EngineSettings {
  return { dialect: checkDialect(prefs), words: myWords(prefs), ignored: doc?.ignoredChecks ?? '' };
}

/** Whether the open draft is checked: the switch is on and the draft is not written under exam conditions. */
export function checksWanted(prefs: Prefs, doc: Pick<Document, 'examConditions'> | undefined): boolean {
  return prefs.instantChecks !== false && doc?.examConditions !== true;
}
