import fontkit from '@pdf-lib/fontkit';
import { PDFDocument } from 'pdf-lib';
import type { Document } from '../../library/document';
import { taskHeading } from '../../model/tasks';
import type { PdfContext } from './context';
import { drawDraft } from './draft-pdf';
import { embedFaces, prepareFaces } from './embed-faces';
import { fetchFont, type FontSource } from './font-assets';
import { questionFigure } from './figure';
import { drawFooters } from './footers';
import { PdfLayout } from './layout';
import { tagSubsets } from './subset-names';
import { drawReport } from './report-pdf';

export interface PdfOptions {
  withAssessment?: boolean;
  /** Which assessment the report carries; the newest when absent. */
  assessmentId?: string;
}

export interface PdfEnvironment extends PdfContext {
  fonts?: FontSource;
}

/** Loads and unpacks the faces the app's PDFs are written with, each after `pause`. */
export function prepareFonts(pause: () => Promise<void>): Promise<void> {
  return prepareFaces(fetchFont, pause);
}

/**
 * The draft PDF, or with `withAssessment` the report PDF; every call starts a new document that parses the
 * faces anew from bytes unpacked once, and only the faces something was drawn with are written.
 */
export async function buildPdf(document: Document, options: PdfOptions, env: PdfEnvironment): Promise<Uint8Array> {
  const assessment = options.withAssessment
    ? (document.assessments.find((a) => a.id === options.assessmentId) ?? document.assessments[0])
    : undefined;
  if (options.withAssessment && !assessment) throw new Error('The draft has no assessment');

  const pdf = await PDFDocument.create();
  pdf.registerFontkit(fontkit);
  const layout = new PdfLayout(pdf, await embedFaces(pdf, env.fonts ?? fetchFont));
  const figure = await questionFigure(pdf, document);
  if (assessment) drawReport(layout, document, assessment, env, figure);
  else drawDraft(layout, document, env, figure);
  drawFooters(layout, env);
  await tagSubsets(pdf, Object.values(layout.fonts.faces).flatMap((face) => face.used ?? []));

  const { m } = env.t;
  pdf.setTitle(assessment ? `${document.title} — ${m.pdf.reportTitle}` : document.title);
  pdf.setAuthor(env.student || 'Lumora Writer');
  pdf.setSubject(taskHeading(m, document));
  pdf.setCreator('Lumora Writer');
  pdf.setProducer('Lumora Writer (pdf-lib)');
  pdf.setLanguage(assessment ? assessment.feedbackLanguage : 'en');
  pdf.setCreationDate(env.now);
  pdf.setModificationDate(env.now);
  // pdf-lib waits for a timer every 50 objects while writing; in a web view such timers are clamped to 4 ms
  // once nested, which costs more than writing the whole file in one go.
  return pdf.save({ objectsPerTick: Infinity });
}
