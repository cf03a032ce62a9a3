import fontkit from '@pdf-lib/fontkit';
import { PDFDocument, type PDFFont } from 'pdf-lib';
import type { Document } from '../../library/document';
import { taskHeading } from '../../writing/tasks';
import type { PdfContext } from './context';
import { drawDraft } from './draft-pdf';
import { fetchFont, type FontSource } from './font-assets';
import { FaceSet, FONT_KEYS, type FontKey } from './fonts';
import { drawFooters } from './footers';
import { PdfLayout } from './layout';
import { tagSubsets } from './subset-names';
import { drawReport } from './report-pdf';
import { unpackWoff } from './woff';

export interface PdfOptions {
  withAssessment?: boolean;
  /** Which assessment the report carries; the newest when absent. */
  assessmentId?: string;
}

export interface PdfEnvironment extends PdfContext {
  fonts?: FontSource;
}

// pdf-lib places glyphs by their advances and ignores the shaper's positions, so the positioning features are
// only work; the substitutions (ligatures) stay.
const NO_POSITIONING = { kern: false, mark: false, mkmk: false, curs: false };

async function embedFaces(doc: PDFDocument, source: FontSource): Promise<FaceSet<PDFFont>> {
  const bytes = await Promise.all(FONT_KEYS.map(async (key) => unpackWoff(await source(key))));
  const faces = {} as Record<FontKey, PDFFont>;
  for (const [i, key] of FONT_KEYS.entries()) {
    faces[key] = await doc.embedFont(bytes[i] as Uint8Array, { subset: true, features: NO_POSITIONING });
  }
  return new FaceSet(faces);
}

/** The draft PDF, or with `withAssessment` the report PDF; every call starts from nothing and embeds the faces anew. */
export async function buildPdf(document: Document, options: PdfOptions, env: PdfEnvironment): Promise<Uint8Array> {
  const assessment = options.withAssessment
    ? (document.assessments.find((a) => a.id === options.assessmentId) ?? document.assessments[0])
    : undefined;
  if (options.withAssessment && !assessment) throw new Error('The draft has no assessment');

  const pdf = await PDFDocument.create();
  pdf.registerFontkit(fontkit);
  const layout = new PdfLayout(pdf, await embedFaces(pdf, env.fonts ?? fetchFont));
  if (assessment) drawReport(layout, document, assessment, env);
  else drawDraft(layout, document, env);
  drawFooters(layout, env);
  await tagSubsets(pdf, Object.values(layout.fonts.faces));

  const { m } = env.t;
  pdf.setTitle(assessment ? `${document.title} — ${m.pdf.reportTitle}` : document.title);
  pdf.setAuthor(env.student || 'Lumora Writer');
  pdf.setSubject(taskHeading(m, document));
  pdf.setCreator('Lumora Writer');
  pdf.setProducer('Lumora Writer (pdf-lib)');
  pdf.setLanguage(assessment ? assessment.feedbackLanguage : 'en');
  pdf.setCreationDate(env.now);
  pdf.setModificationDate(env.now);
  return pdf.save();
}
