import { describe, expect, it } from 'vitest';
import { PAINTS, SERIES_PAINTS } from './figure-layout';

type Rgb = [number, number, number];

const linear = (hex: string): Rgb => {
  const v = [1, 3, 5].map((i) => parseInt(hex.slice(i, i + 2), 16) / 255);
  return v.map((c) => (c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4)) as Rgb;
};

const times = (m: readonly Rgb[], [r, g, b]: Rgb): Rgb =>
  m.map(([a, c, d]) => Math.min(1, Math.max(0, a * r + c * g + d * b))) as Rgb;

// Machado, Oliveira and Fernandes (2009), full severity, on linear RGB.
const DEFICIENCIES: Record<string, readonly Rgb[]> = {
  protanopia: [[0.152286, 1.052583, -0.204868], [0.114503, 0.786281, 0.099216], [-0.003882, -0.048116, 1.051998]],
  deuteranopia: [[0.367322, 0.860646, -0.227968], [0.280085, 0.672501, 0.047413], [-0.01182, 0.04294, 0.968881]],
  tritanopia: [[1.255528, -0.076749, -0.178779], [-0.078411, 0.930809, 0.147602], [0.004733, 0.691367, 0.3039]],
};

function lab([r, g, b]: Rgb): Rgb {
  const f = (t: number) => (t > 216 / 24389 ? Math.cbrt(t) : (24389 / 27 * t + 16) / 116);
  const x = f((0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047);
  const y = f(0.2126 * r + 0.7152 * g + 0.0722 * b);
  const z = f((0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883);
  return [116 * y - 16, 500 * (x - y), 200 * (y - z)];
}

const distance = (a: Rgb, b: Rgb) => Math.hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);

const pairs = SERIES_PAINTS.flatMap((a, i) => SERIES_PAINTS.slice(i + 1).map((b) => [a, b] as const));

describe('the series colours', () => {
  it('differ in lightness by at least 12 (of 100), so a greyscale print keeps them apart', () => {
    for (const [a, b] of pairs) {
      expect(Math.abs(lab(linear(PAINTS[a]))[0] - lab(linear(PAINTS[b]))[0]), `${a} ${b}`).toBeGreaterThanOrEqual(12);
    }
  });

  it.each(Object.keys(DEFICIENCIES))('stay at least 20 apart (CIE ΔE) as a reader with %s sees them', (kind) => {
    const see = (hex: string) => lab(times(DEFICIENCIES[kind]!, linear(hex)));
    for (const [a, b] of pairs) expect(distance(see(PAINTS[a]), see(PAINTS[b])), `${a} ${b}`).toBeGreaterThanOrEqual(20);
  });

  it('each stands out from the paper', () => {
    for (const s of SERIES_PAINTS) expect(distance(lab(linear(PAINTS[s])), lab(linear(PAINTS.paper))), s).toBeGreaterThanOrEqual(10);
  });
});
