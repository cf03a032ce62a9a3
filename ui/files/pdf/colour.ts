import { rgb, type RGB } from 'pdf-lib';

const cache = new Map<string, RGB>();

/** #rrggbb as a pdf-lib colour. */
export function colour(hex: string): RGB {
  let value = cache.get(hex);
  if (!value) {
    const n = Number.parseInt(hex.slice(1, 7), 16);
    value = rgb(((n >> 16) & 255) / 255, ((n >> 8) & 255) / 255, (n & 255) / 255);
    cache.set(hex, value);
  }
  return value;
}
