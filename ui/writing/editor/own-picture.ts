import { dataUrlBytes, fitWithin, PICTURE_LIMITS, type OwnFigure } from '../../model/own-figure';

export type PictureResult =
  | { ok: true; picture: Omit<OwnFigure, 'description'>; smaller: boolean }
  | { ok: false; reason: 'unreadable' | 'too_large' };

const KINDS = new Set(['image/png', 'image/jpeg']);
// Lower qualities first, then smaller sides, until the picture weighs what a draft may carry.
const QUALITIES = [0.9, 0.8, 0.7, 0.6];
const SHRINK = 0.75;
const SMALLEST_SIDE = 480;

function encode(canvas: HTMLCanvasElement, type: string, quality?: number): Promise<string | null> {
  return new Promise((done) => {
    canvas.toBlob(
      (blob) => {
        if (!blob) return done(null);
        const reader = new FileReader();
        reader.onload = () => done(typeof reader.result === 'string' ? reader.result : null);
        reader.onerror = () => done(null);
        reader.readAsDataURL(blob);
      },
      type,
      quality,
    );
  });
}

/**
 * A PNG or JPEG drawn anew here, at most 1600 px on a side and 600 KB: nothing of the file as it came (its
 * metadata, anything hidden in it) is kept. A PNG stays one when it fits; otherwise it becomes a JPEG on white.
 */
export async function encodePicture(file: Blob): Promise<PictureResult> {
  if (!KINDS.has(file.type)) return { ok: false, reason: 'unreadable' };
  let bitmap: ImageBitmap;
  try {
    bitmap = await createImageBitmap(file);
  } catch {
    return { ok: false, reason: 'unreadable' };
  }
  try {
    const first = fitWithin(bitmap.width, bitmap.height);
    for (let side = Math.max(first.width, first.height); ; side = Math.floor(side * SHRINK)) {
      const size = fitWithin(bitmap.width, bitmap.height, side);
      const canvas = document.createElement('canvas');
      canvas.width = size.width;
      canvas.height = size.height;
      const context = canvas.getContext('2d');
      if (!context) return { ok: false, reason: 'unreadable' };
      const tries: [string, number | undefined][] = file.type === 'image/png' ? [['image/png', undefined]] : [];
      context.drawImage(bitmap, 0, 0, size.width, size.height);
      for (const [type, quality] of tries) {
        const url = await encode(canvas, type, quality);
        if (url && dataUrlBytes(url) <= PICTURE_LIMITS.bytes) return done(url, size, bitmap, file);
      }
      // JPEG has no transparency: what was clear is white, as on paper.
      context.globalCompositeOperation = 'destination-over';
      context.fillStyle = '#ffffff';
      context.fillRect(0, 0, size.width, size.height);
      for (const quality of QUALITIES) {
        const url = await encode(canvas, 'image/jpeg', quality);
        if (url && dataUrlBytes(url) <= PICTURE_LIMITS.bytes) return done(url, size, bitmap, file);
      }
      if (side * SHRINK < SMALLEST_SIDE) break;
    }
    return { ok: false, reason: 'too_large' };
  } finally {
    bitmap.close();
  }
}

function done(image: string, size: { width: number; height: number }, bitmap: ImageBitmap, file: Blob): PictureResult {
  const smaller = size.width < bitmap.width || file.size > PICTURE_LIMITS.bytes;
  return { ok: true, picture: { image, ...size }, smaller };
}
