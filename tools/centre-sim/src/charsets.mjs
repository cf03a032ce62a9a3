// Encoding a JSON text in a charset other than UTF-8, to test that clients honour Content-Type
// and byte-order marks. Single-byte charsets escape what they cannot hold as \uXXXX, which is
// still the same JSON.

const CP1251_EXTRA = new Map([
  [0x0401, 0xa8], [0x0451, 0xb8], [0x2018, 0x91], [0x2019, 0x92], [0x201c, 0x93], [0x201d, 0x94],
  [0x00ab, 0xab], [0x00bb, 0xbb], [0x2014, 0x97], [0x2013, 0x96], [0x2026, 0x85], [0x2116, 0xb9], [0x00a0, 0xa0],
]);

const SINGLE_BYTE = {
  'iso-8859-1': (code) => (code <= 0xff ? code : null),
  'windows-1251': (code) => {
    if (code < 0x80) return code;
    if (code >= 0x0410 && code <= 0x044f) return code - 0x0410 + 0xc0;
    return CP1251_EXTRA.get(code) ?? null;
  },
};

const BOMS = {
  'utf-8': [0xef, 0xbb, 0xbf],
  'utf-16le': [0xff, 0xfe],
  'utf-16be': [0xfe, 0xff],
};

export const CHARSETS = ['utf-8', 'utf-16le', 'utf-16be', 'iso-8859-1', 'windows-1251'];

export function encodeText(text, charset, { bom = false } = {}) {
  const name = charset.toLowerCase();
  let bytes;
  if (name === 'utf-8') bytes = Buffer.from(text, 'utf8');
  else if (name === 'utf-16le') bytes = Buffer.from(text, 'utf16le');
  else if (name === 'utf-16be') bytes = Buffer.from(text, 'utf16le').swap16();
  else if (SINGLE_BYTE[name]) bytes = singleByte(text, SINGLE_BYTE[name]);
  else throw new Error(`Unknown charset ${charset}`);
  if (!bom) return bytes;
  if (!BOMS[name]) throw new Error(`No byte-order mark for ${charset}`);
  return Buffer.concat([Buffer.from(BOMS[name]), bytes]);
}

function singleByte(text, byteOf) {
  const out = [];
  for (const char of text) {
    const code = char.codePointAt(0);
    const byte = byteOf(code);
    if (byte !== null) {
      out.push(byte);
      continue;
    }
    // Outside the charset: write the character as JSON escapes (surrogate pairs for astral ones).
    for (const unit of char.split('')) {
      for (const c of `\\u${unit.charCodeAt(0).toString(16).padStart(4, '0')}`) out.push(c.charCodeAt(0));
    }
  }
  return Buffer.from(out);
}
