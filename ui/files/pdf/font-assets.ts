import type { FontKey } from './fonts';
import serif from '@fontsource/fraunces/files/fraunces-latin-400-normal.woff?url';
import serifItalic from '@fontsource/fraunces/files/fraunces-latin-400-italic.woff?url';
import serifBold from '@fontsource/fraunces/files/fraunces-latin-600-normal.woff?url';
import sans from '@fontsource/figtree/files/figtree-latin-400-normal.woff?url';
import sansBold from '@fontsource/figtree/files/figtree-latin-600-normal.woff?url';
import cyrSans from '@fontsource/onest/files/onest-cyrillic-400-normal.woff?url';
import cyrSansBold from '@fontsource/onest/files/onest-cyrillic-600-normal.woff?url';
import cyrSerif from '@fontsource/literata/files/literata-cyrillic-400-normal.woff?url';
import cyrSerifBold from '@fontsource/literata/files/literata-cyrillic-600-normal.woff?url';

/** Static cuts shipped with the interface's own assets (WOFF: pdf-lib's font engine subsets it reliably). */
export const FONT_URLS: Readonly<Record<FontKey, string>> = {
  serif,
  serifItalic,
  serifBold,
  sans,
  sansBold,
  cyrSans,
  cyrSansBold,
  cyrSerif,
  cyrSerifBold,
};

export type FontSource = (key: FontKey) => Promise<Uint8Array>;

/** Fetches a face from the interface's assets; a failure names the font's address. */
export const fetchFont: FontSource = async (key) => {
  const url = FONT_URLS[key];
  let response: Response;
  try {
    response = await fetch(url);
  } catch (error) {
    throw new Error(`The font ${url} could not be loaded: ${String(error)}`);
  }
  if (!response.ok) throw new Error(`The font ${url} could not be loaded (${response.status})`);
  return new Uint8Array(await response.arrayBuffer());
};
