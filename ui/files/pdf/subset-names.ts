import { PDFArray, PDFDict, PDFName, type PDFDocument, type PDFFont } from 'pdf-lib';

const TAG_LETTERS = 'ABCDEFGHIJKLMNOPQRSTUVWXYZ';

function subsetTag(seed: string): string {
  let h = 2166136261;
  for (const char of seed) h = Math.imul(h ^ (char.codePointAt(0) ?? 0), 16777619) >>> 0;
  let tag = '';
  for (let i = 0; i < 6; i++) {
    tag += TAG_LETTERS[h % 26];
    h = Math.floor(h / 26) + i * 7919;
  }
  return tag;
}

/**
 * pdf-lib names a subset "Name-1234"; readers know a subset by the "ABCDEF+Name" tag of the PDF standard, so
 * the faces are embedded now and renamed before the document is written.
 */
export async function tagSubsets(pdf: PDFDocument, fonts: readonly PDFFont[]): Promise<void> {
  // All at once: the font engine writes a subset through a stream whose every step waits for a timer in a web
  // view (its nextTick stand-in), and the faces' waits overlap when they run together.
  await Promise.all(fonts.map((font) => font.embed()));
  const baseFont = PDFName.of('BaseFont');
  for (const [i, font] of fonts.entries()) {
    const type0 = pdf.context.lookup(font.ref, PDFDict);
    const current = type0.lookup(baseFont, PDFName).decodeText();
    const name = PDFName.of(`${subsetTag(`${current}:${i}`)}+${current.replace(/-\d+$/, '')}`);
    type0.set(baseFont, name);
    const cid = type0.lookup(PDFName.of('DescendantFonts'), PDFArray).lookup(0, PDFDict);
    cid.set(baseFont, name);
    cid.lookup(PDFName.of('FontDescriptor'), PDFDict).set(PDFName.of('FontName'), name);
  }
}
