import fontkit from '@pdf-lib/fontkit';
import { PDFDocument } from 'pdf-lib';
import { describe, expect, it } from 'vitest';
import { embedFaces } from './embed-faces';
import { FONT_KEYS } from './fonts';
import { nodeFonts } from './node-fonts';

describe('embedded faces', () => {
  // Fraunces swaps some letters by context even alone, so a shortcut through the character map would be wrong.
  it.each(FONT_KEYS)('%s measures its characters together exactly as one by one', async (key) => {
    const doc = await PDFDocument.create();
    doc.registerFontkit(fontkit);
    const face = (await embedFaces(doc, nodeFonts)).faces[key];
    const chars = face.getCharacterSet().map((cp) => String.fromCodePoint(cp)).filter((char) => char.trim());
    const together = face.charWidths(chars);
    expect(chars.filter((char, i) => together[i] !== face.widthOfTextAtSize(char, 1))).toEqual([]);
  });
});
