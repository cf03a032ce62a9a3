import type { Texts } from '../../i18n/text';

/** What a PDF needs from outside the document: the texts of the current language and the people it names. */
export interface PdfContext {
  t: Texts;
  /** The student's and the centre's names from the centre connection; empty when unknown. */
  student: string;
  centre: string;
  now: Date;
}

export const SEP = '  ·  ';
