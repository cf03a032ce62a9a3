import { isRecord, safeCount } from '../store/lenient';

/** A picture the student attached to the question, with the description that stands for it. */
export interface OwnFigure {
  /** The picture as re-encoded here: a `data:image/jpeg` or `data:image/png` URL, never the file as it came. */
  image: string;
  width: number;
  height: number;
  /** Typed by the student; read out instead of the picture and sent with the question. */
  description: string;
}

/** The largest side a kept picture has, and the most it may weigh once encoded. */
export const PICTURE_LIMITS = { side: 1600, bytes: 600 * 1024 } as const;

const DATA_URL = /^data:image\/(?:jpeg|png);base64,[A-Za-z0-9+/]+={0,2}$/;

/** The encoded bytes of a base64 data URL. */
export function dataUrlBytes(url: string): number {
  const data = url.slice(url.indexOf(',') + 1);
  return Math.floor((data.length * 3) / 4) - (data.endsWith('==') ? 2 : data.endsWith('=') ? 1 : 0);
}

/** A stored picture read leniently: anything that is not one of ours, within the limits, is dropped. */
export function readOwnFigure(value: unknown): OwnFigure | undefined {
  if (!isRecord(value) || typeof value.image !== 'string' || !DATA_URL.test(value.image)) return undefined;
  if (dataUrlBytes(value.image) > PICTURE_LIMITS.bytes) return undefined;
  const width = safeCount(value.width);
  const height = safeCount(value.height);
  if (!width || !height || width > PICTURE_LIMITS.side || height > PICTURE_LIMITS.side) return undefined;
  const description = typeof value.description === 'string' ? value.description : '';
  return { image: value.image, width, height, description };
}

/** The size a picture is drawn at: its own, or shrunk to fit `side` with its proportions kept. */
export function fitWithin(width: number, height: number, side: number = PICTURE_LIMITS.side): { width: number; height: number } {
  const scale = Math.min(1, side / Math.max(width, height));
  return { width: Math.max(1, Math.round(width * scale)), height: Math.max(1, Math.round(height * scale)) };
}
