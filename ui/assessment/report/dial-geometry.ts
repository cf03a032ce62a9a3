import { CEFR_LEVELS, type Overall } from '../../model/result';

export const DIAL_SIZE = 248;
export const DIAL_CENTRE = DIAL_SIZE / 2;
export const DIAL_RADIUS = DIAL_SIZE / 2 - 22;
export const ARC_START = 225;
export const ARC_SWEEP = 270;

const round = (n: number): number => Math.round(n * 100) / 100;

/** A point at `degrees` clockwise from straight up. */
export function polar(degrees: number, radius: number = DIAL_RADIUS): { x: number; y: number } {
  const a = (degrees * Math.PI) / 180;
  return { x: round(DIAL_CENTRE + radius * Math.sin(a)), y: round(DIAL_CENTRE - radius * Math.cos(a)) };
}

/** An SVG arc drawn clockwise from one angle to another. */
export function arcPath(from: number, to: number, radius: number = DIAL_RADIUS): string {
  const a = polar(from, radius);
  const b = polar(to, radius);
  const large = to - from > 180 ? 1 : 0;
  return `M ${a.x} ${a.y} A ${radius} ${radius} 0 ${large} 1 ${b.x} ${b.y}`;
}

/** What the band dial shows: the band (or an unbanded score on the band scale) out of 9, else a score out of 100. */
export function dialValue(overall: Overall): { band: number | null; fraction: number } {
  const raw = overall.band ?? (overall.scale === 'ielts_band' ? overall.score : null);
  const band = raw !== null && Number.isFinite(raw) ? raw : null;
  const fraction = band !== null ? band / 9 : overall.score / 100;
  return { band, fraction: Number.isFinite(fraction) ? Math.min(1, Math.max(0, fraction)) : 0 };
}

export const fillAngle = (fraction: number): number => ARC_START + ARC_SWEEP * fraction;

export interface LevelSegment {
  level: string;
  from: number;
  to: number;
  lit: boolean;
  label: { x: number; y: number };
}

/** Six segments, A1 to C2; those up to the result's level light up. */
export function levelSegments(level: string | null): LevelSegment[] {
  const reached = level ? CEFR_LEVELS.indexOf(level as (typeof CEFR_LEVELS)[number]) : -1;
  return CEFR_LEVELS.map((name, n) => ({
    level: name,
    from: ARC_START + 45 * n + 2,
    to: ARC_START + 45 * (n + 1) - 2,
    lit: n <= reached,
    label: polar(ARC_START + 45 * n + 22.5, DIAL_RADIUS - 30),
  }));
}

export interface Tick {
  value: number;
  from: { x: number; y: number };
  to: { x: number; y: number };
  label: { x: number; y: number } | null;
}

const LABELLED = new Set([0, 3, 5, 7, 9]);

export function bandTicks(): Tick[] {
  return Array.from({ length: 10 }, (_, t) => {
    const angle = ARC_START + (ARC_SWEEP * t) / 9;
    return {
      value: t,
      from: polar(angle, DIAL_RADIUS - 22),
      to: polar(angle, DIAL_RADIUS - 17),
      label: LABELLED.has(t) ? polar(angle, DIAL_RADIUS - 33) : null,
    };
  });
}

/** Cubic ease-out, for the count-up and the growing fill. */
export const easeOut = (p: number): number => 1 - (1 - Math.min(1, Math.max(0, p))) ** 3;

/** The filled share of each band cell: min(max, 10) cells of max / count each. */
export function cellFills(score: number, max: number): number[] {
  const count = Math.max(0, Math.min(max, 10));
  if (!count) return [];
  const step = max / count;
  return Array.from({ length: Math.floor(count) }, (_, i) => {
    const fill = (score - i * step) / step;
    return Number.isFinite(fill) ? Math.min(1, Math.max(0, fill)) : 0;
  });
}
