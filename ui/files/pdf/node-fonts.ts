// Reads the faces straight from the font packages, for building PDFs outside the web view (tests, benchmark).
import { readFile } from 'node:fs/promises';
import { FONT_URLS, type FontSource } from './font-assets';

export const nodeFonts: FontSource = async (key) => {
  const name = (FONT_URLS[key].split('?')[0] ?? '').split('/').pop() ?? '';
  const family = name.split('-')[0];
  return new Uint8Array(await readFile(`node_modules/@fontsource/${family}/files/${name}`));
};
