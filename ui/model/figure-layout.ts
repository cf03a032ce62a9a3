import { nice, ticks } from 'd3-array';
import { arc, line as linePath } from 'd3-shape';
import {
  MAP_GRID,
  type BarFigure,
  type Figure,
  type LineFigure,
  type MapFeature,
  type MapFigure,
  type PieFigure,
  type ProcessFigure,
  type TableFigure,
} from './figure-data';

/**
 * A figure as shapes and texts on a box whose y axis points down; the app draws it as SVG and the PDFs with
 * pdf-lib's vector operators, from this one list. Colours are paints, resolved by each drawing.
 */
export type Paint =
  | 'ink'
  | 'muted'
  | 'grid'
  | 'paper'
  | 'onDark'
  | 'onLight'
  | 'water'
  | 'green'
  | 'road'
  | 'building'
  | 'square'
  | SeriesPaint;
export type SeriesPaint = 's0' | 's1' | 's2' | 's3' | 's4';

export const SERIES_PAINTS: readonly SeriesPaint[] = ['s0', 's1', 's2', 's3', 's4'];

/** Light to dark, in alternating hue families: told apart in greyscale and by readers with any colour deficiency. */
export const PAINTS: Readonly<Record<Paint, string>> = {
  ink: '#1f2328',
  muted: '#4b535d',
  grid: '#d5d9de',
  paper: '#ffffff',
  onDark: '#ffffff',
  onLight: '#1f2328',
  water: '#b4d3ee',
  green: '#bcdcb2',
  road: '#e4e4e4',
  building: '#d9d0c3',
  square: '#f3ecd9',
  s0: '#18325a',
  s1: '#b3470c',
  s2: '#3d8fd1',
  s3: '#f0a33a',
  s4: '#dbe9f6',
};

/** The text paint that reads on a series colour. */
const ON_SERIES: Readonly<Record<SeriesPaint, Paint>> = { s0: 'onDark', s1: 'onDark', s2: 'onLight', s3: 'onLight', s4: 'onLight' };

export interface Box {
  x: number;
  y: number;
  w: number;
  h: number;
}

export interface TextShape {
  type: 'text';
  text: string;
  /** The anchor point on the baseline. */
  x: number;
  y: number;
  size: number;
  anchor: 'start' | 'middle' | 'end';
  bold: boolean;
  paint: Paint;
  /** Turned a quarter anticlockwise about (x, y): a value axis title. */
  upright: boolean;
  /** Where the text's ink lies, for collision checks. */
  box: Box;
}

export interface RectShape {
  type: 'rect';
  x: number;
  y: number;
  w: number;
  h: number;
  fill?: Paint;
  stroke?: Paint;
  width?: number;
  dash?: readonly number[];
}

export interface PathShape {
  type: 'path';
  d: string;
  /** Where the path's origin sits: d3's arcs are drawn about (0, 0). */
  at?: readonly [number, number];
  fill?: Paint;
  stroke?: Paint;
  width?: number;
  dash?: readonly number[];
}

export type Shape = TextShape | RectShape | PathShape;

export interface FigureDrawing {
  width: number;
  height: number;
  shapes: Shape[];
}

export const FIGURE_WIDTH = 640;
const FONT = { title: 15, label: 11, tick: 10.5, note: 9.5 } as const;
const LINE = 1.25;
const PAD = 16;

// Figtree's advances (the bolder cut's, per 1000 em, from space to tilde): figures are laid out in Figtree in
// the app and in the PDFs, and measuring by the wider cut keeps either weight inside its box.
const ADVANCE = [
  247, 307, 376, 630, 563, 802, 646, 227, 370, 370, 485, 629, 245, 417, 232, 415, 645, 419, 571, 551, 628, 578, 574,
  548, 614, 574, 282, 287, 629, 629, 629, 509, 991, 699, 612, 723, 695, 592, 550, 760, 751, 282, 537, 644, 530, 853,
  774, 783, 594, 785, 637, 614, 572, 707, 711, 975, 653, 630, 641, 336, 415, 336, 569, 438, 247, 524, 592, 544, 591,
  551, 384, 596, 565, 250, 282, 517, 236, 864, 564, 581, 597, 586, 363, 466, 393, 564, 542, 815, 512, 556, 491, 391,
  257, 391, 628,
];
const WIDE = 1000;

export function textWidth(text: string, size: number): number {
  let units = 0;
  for (const char of text) {
    const cp = char.codePointAt(0) ?? 0;
    units += cp >= 32 && cp < 127 ? (ADVANCE[cp - 32] ?? WIDE) : WIDE;
  }
  return (units / 1000) * size;
}

interface TextOptions {
  size?: number;
  anchor?: TextShape['anchor'];
  bold?: boolean;
  paint?: Paint;
  upright?: boolean;
}

function text(value: string, x: number, y: number, options: TextOptions = {}): TextShape {
  const { size = FONT.label, anchor = 'start', bold = false, paint = 'ink', upright = false } = options;
  const w = textWidth(value, size);
  const along = anchor === 'start' ? 0 : anchor === 'middle' ? w / 2 : w;
  const ascent = 0.78 * size;
  const descent = 0.24 * size;
  const box = upright
    ? { x: x - ascent, y: y - w + along, w: ascent + descent, h: w }
    : { x: x - along, y: y - ascent, w, h: ascent + descent };
  return { type: 'text', text: value, x, y, size, anchor, bold, paint, upright, box };
}

/** Words broken into lines no wider than `width`; a word longer than the line stands alone. */
export function wrap(value: string, size: number, width: number): string[] {
  const lines: string[] = [];
  let current = '';
  for (const word of value.split(/\s+/).filter(Boolean)) {
    const next = current ? `${current} ${word}` : word;
    if (current && textWidth(next, size) > width) {
      lines.push(current);
      current = word;
    } else current = next;
  }
  if (current) lines.push(current);
  return lines;
}

function lines(values: readonly string[], x: number, top: number, options: TextOptions & { size: number }): TextShape[] {
  return values.map((value, i) => text(value, x, top + 0.8 * options.size + i * LINE * options.size, options));
}

/** The title, centred and wrapped; answers the y below it. */
function title(shapes: Shape[], value: string, width: number): number {
  const rows = wrap(value, FONT.title, width - 2 * PAD);
  shapes.push(...lines(rows, width / 2, PAD, { size: FONT.title, anchor: 'middle', bold: true }));
  return PAD + rows.length * LINE * FONT.title + 6;
}

const SWATCH = 12;

/** A centred legend of swatches and names, in as many rows as it needs; answers the y below it. */
function legend(shapes: Shape[], names: readonly string[], top: number, width: number, lineKey: boolean): number {
  const items = names.map((name, i) => ({ name, paint: SERIES_PAINTS[i] ?? 's0', w: SWATCH + 6 + textWidth(name, FONT.label) }));
  const gap = 18;
  const rows: (typeof items)[] = [[]];
  let used = 0;
  for (const item of items) {
    const row = rows[rows.length - 1] ?? [];
    if (row.length && used + gap + item.w > width - 2 * PAD) {
      rows.push([item]);
      used = item.w;
    } else {
      row.push(item);
      used += (row.length > 1 ? gap : 0) + item.w;
    }
  }
  let y = top;
  rows.forEach((row) => {
    const total = row.reduce((sum, item) => sum + item.w, 0) + gap * (row.length - 1);
    let x = (width - total) / 2;
    for (const item of row) {
      const mid = y + 8;
      const index = SERIES_PAINTS.indexOf(item.paint);
      if (lineKey) {
        shapes.push({ type: 'path', d: `M${x} ${mid}H${x + SWATCH}`, stroke: item.paint, width: 2.4, dash: LINE_DASHES[index] });
        shapes.push(marker(index, x + SWATCH / 2, mid));
      } else {
        shapes.push({ type: 'rect', x, y: mid - SWATCH / 2, w: SWATCH, h: SWATCH, fill: item.paint, stroke: 'ink', width: 0.7 });
      }
      shapes.push(text(item.name, x + SWATCH + 6, mid + 4, { size: FONT.label }));
      x += item.w + gap;
    }
    y += 20;
  });
  return y + 4;
}

// Lines differ by dash and marker as well as colour, so a greyscale print keeps them apart.
const LINE_DASHES: readonly (readonly number[] | undefined)[] = [undefined, [7, 3], [2, 2.5], [9, 3, 2, 3], [4, 4]];

function marker(series: number, x: number, y: number): PathShape {
  const paint = SERIES_PAINTS[series] ?? 's0';
  const r = 3.6;
  const d = [
    `M${x - r} ${y}a${r} ${r} 0 1 0 ${2 * r} 0a${r} ${r} 0 1 0 ${-2 * r} 0Z`,
    `M${x - r} ${y - r}h${2 * r}v${2 * r}h${-2 * r}Z`,
    `M${x} ${y - r - 0.6}L${x + r + 0.6} ${y + r}H${x - r - 0.6}Z`,
    `M${x} ${y - r - 0.8}L${x + r + 0.8} ${y}L${x} ${y + r + 0.8}L${x - r - 0.8} ${y}Z`,
    `M${x - r} ${y - r}L${x + r} ${y + r}M${x + r} ${y - r}L${x - r} ${y + r}`,
  ][series % 5] as string;
  return series % 5 === 4 ? { type: 'path', d, stroke: paint, width: 2 } : { type: 'path', d, fill: paint, stroke: 'ink', width: 0.6 };
}

function unitLabel(yTitle: string, unit: string): string {
  return `${yTitle} (${unit})`;
}

/** The value axis: a nice domain from zero (or below, for falling lines) and its ticks. */
export function valueTicks(values: readonly number[]): { min: number; max: number; ticks: number[] } {
  const low = Math.min(0, ...values);
  const high = Math.max(...values, low + 1);
  const [min, max] = nice(low, high, 5);
  return { min, max, ticks: ticks(min, max, 5) };
}

function tickText(value: number): string {
  return String(Math.round(value * 1000) / 1000);
}

function axisChart(figure: LineFigure | BarFigure): FigureDrawing {
  const width = FIGURE_WIDTH;
  const shapes: Shape[] = [];
  let top = title(shapes, figure.title, width);
  top = legend(
    shapes,
    figure.series.map((s) => s.name),
    top,
    width,
    figure.kind === 'line',
  );
  const plotHeight = 240;
  const scale = valueTicks(figure.series.flatMap((s) => s.values));
  const tickWidth = Math.max(...scale.ticks.map((t) => textWidth(tickText(t), FONT.tick)));
  const left = PAD + FONT.label + 10 + tickWidth + 8;
  const right = width - PAD - 8;
  const plotTop = top + 8;
  const bottom = plotTop + plotHeight;
  const y = (v: number) => bottom - ((v - scale.min) / (scale.max - scale.min)) * plotHeight;

  for (const t of scale.ticks) {
    const at = y(t);
    shapes.push({ type: 'path', d: `M${left} ${at}H${right}`, stroke: 'grid', width: 0.8 });
    shapes.push(text(tickText(t), left - 8, at + 3.6, { size: FONT.tick, anchor: 'end', paint: 'muted' }));
  }
  shapes.push(
    text(unitLabel(figure.yTitle, figure.unit), PAD + FONT.label * 0.8, (plotTop + bottom) / 2, {
      size: FONT.label,
      anchor: 'middle',
      upright: true,
      bold: true,
    }),
  );

  const n = figure.categories.length;
  const band = (right - left) / n;
  // A line graph puts its points on the categories, a bar chart its groups between the ticks.
  const cx = (i: number) => left + band * (i + 0.5);
  const labelSize = FONT.tick;
  // Every bar group keeps its name, wrapped under it; a line graph with many points names every second or third.
  const names = figure.categories.map((c) => (figure.kind === 'bar' ? wrap(c, labelSize, band - 8).slice(0, 3) : [c]));
  const widest = Math.max(...names.flat().map((c) => textWidth(c, labelSize)));
  const every = figure.kind === 'bar' ? 1 : Math.max(1, Math.ceil((widest + 6) / band));
  const nameLines = Math.max(...names.map((rows) => rows.length));
  names.forEach((rows, i) => {
    if (i % every === 0) shapes.push(...lines(rows, cx(i), bottom + 16 - 0.8 * labelSize, { size: labelSize, anchor: 'middle', paint: 'muted' }));
    shapes.push({ type: 'path', d: `M${cx(i)} ${bottom}v4`, stroke: 'ink', width: 0.8 });
  });
  const xTitleY = bottom + 36 + (nameLines - 1) * LINE * labelSize;
  shapes.push(text(figure.xTitle, (left + right) / 2, xTitleY, { size: FONT.label, anchor: 'middle', bold: true }));

  if (figure.kind === 'bar') {
    const group = band * 0.76;
    const bar = group / figure.series.length;
    figure.series.forEach((s, si) => {
      const paint = SERIES_PAINTS[si] ?? 's0';
      s.values.forEach((v, i) => {
        const x = cx(i) - group / 2 + si * bar;
        const yTop = y(Math.max(v, 0));
        shapes.push({ type: 'rect', x, y: yTop, w: bar, h: Math.max(0, y(0) - yTop), fill: paint, stroke: 'ink', width: 0.6 });
      });
    });
  } else {
    figure.series.forEach((s, si) => {
      const paint = SERIES_PAINTS[si] ?? 's0';
      const points = s.values.map((v, i): [number, number] => [cx(i), y(v)]);
      shapes.push({ type: 'path', d: linePath()(points) ?? '', stroke: paint, width: 2.2, dash: LINE_DASHES[si] });
      for (const [px, py] of points) shapes.push(marker(si, px, py));
    });
  }
  shapes.push({ type: 'path', d: `M${left} ${plotTop - 4}V${bottom}H${right}`, stroke: 'ink', width: 1 });
  return { width, height: xTitleY + PAD, shapes };
}

/** Slices as their share of the turn, from twelve o'clock clockwise. */
export function sliceAngles(values: readonly number[]): { start: number; end: number }[] {
  const total = values.reduce((sum, v) => sum + v, 0) || 1;
  let at = 0;
  return values.map((v) => {
    const start = at;
    at += (v / total) * 2 * Math.PI;
    return { start, end: at };
  });
}

function pieChart(figure: PieFigure): FigureDrawing {
  const width = FIGURE_WIDTH;
  const shapes: Shape[] = [];
  let top = title(shapes, figure.title, width);
  top = legend(
    shapes,
    figure.pies[0]?.slices.map((s) => s.name) ?? [],
    top,
    width,
    false,
  );
  const n = Math.max(1, figure.pies.length);
  const cell = (width - 2 * PAD) / n;
  const r = Math.min(cell / 2 - 34, 100);
  const cy = top + 28 + r;
  figure.pies.forEach((pie, p) => {
    const cx = PAD + cell * (p + 0.5);
    const outside: TextShape[] = [];
    sliceAngles(pie.slices.map((s) => s.value)).forEach(({ start, end }, i) => {
      const paint = SERIES_PAINTS[i] ?? 's0';
      const d = arc()({ innerRadius: 0, outerRadius: r, startAngle: start, endAngle: end }) ?? '';
      shapes.push({ type: 'path', d, at: [cx, cy], fill: paint, stroke: 'paper', width: 1.2 });
      const value = pie.slices[i]?.value ?? 0;
      const mid = (start + end) / 2;
      const label = `${tickText(value)}%`;
      if (end - start >= 0.42) {
        shapes.push(text(label, cx + 0.62 * r * Math.sin(mid), cy - 0.62 * r * Math.cos(mid) + 4, { size: FONT.tick, anchor: 'middle', bold: true, paint: ON_SERIES[paint] }));
      } else {
        const ox = cx + (r + 8) * Math.sin(mid);
        const oy = cy - (r + 8) * Math.cos(mid) + 4;
        outside.push(text(label, ox, oy, { size: FONT.tick, anchor: Math.sin(mid) >= 0 ? 'start' : 'end', bold: true }));
      }
    });
    shapes.push(...separate(outside));
    shapes.push(text(pie.label, cx, cy + r + 30, { size: FONT.label + 1, anchor: 'middle', bold: true }));
  });
  return { width, height: cy + r + 30 + PAD, shapes };
}

/** Outside labels pushed apart downwards until no two overlap. */
function separate(labels: TextShape[]): TextShape[] {
  const sorted = [...labels].sort((a, b) => a.y - b.y);
  const placed: TextShape[] = [];
  for (const label of sorted) {
    let moved = label;
    for (const other of placed) {
      if (intersects(moved.box, other.box)) moved = shift(moved, other.box.y + other.box.h + 1 - moved.box.y);
    }
    placed.push(moved);
  }
  return placed;
}

function shift(shape: TextShape, dy: number): TextShape {
  return { ...shape, y: shape.y + dy, box: { ...shape.box, y: shape.box.y + dy } };
}

export function intersects(a: Box, b: Box): boolean {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

function tableChart(figure: TableFigure): FigureDrawing {
  const width = FIGURE_WIDTH;
  const shapes: Shape[] = [];
  let top = title(shapes, figure.title, width);
  shapes.push(text(`Figures in ${figure.unit}`, width / 2, top + 8, { size: FONT.note + 0.5, anchor: 'middle', paint: 'muted' }));
  top += 22;
  const size = FONT.label;
  const cells = figure.rows.map((r) => r.values.map(tickText));
  const padX = 12;
  const first = Math.max(textWidth(figure.rowTitle, size), ...figure.rows.map((r) => textWidth(r.name, size))) + 2 * padX;
  const columnWidths = figure.columns.map(
    (c, i) => Math.max(textWidth(c, size), ...cells.map((row) => textWidth(row[i] ?? '', size)), 44) + 2 * padX,
  );
  const total = first + columnWidths.reduce((a, b) => a + b, 0);
  const spread = Math.min(1.6, (width - 2 * PAD) / total);
  const widths = [first * spread, ...columnWidths.map((w) => w * spread)];
  const tableWidth = widths.reduce((a, b) => a + b, 0);
  const left = (width - tableWidth) / 2;
  const rowH = 26;
  const edges = widths.reduce<number[]>((acc, w) => [...acc, (acc[acc.length - 1] ?? left) + w], [left]);
  const rowsAll = [[figure.rowTitle, ...figure.columns], ...figure.rows.map((r, i) => [r.name, ...(cells[i] ?? [])])];
  rowsAll.forEach((row, ri) => {
    const y = top + ri * rowH;
    const head = ri === 0;
    const isTotal = figure.totalRow === true && ri === rowsAll.length - 1;
    if (head) shapes.push({ type: 'rect', x: left, y, w: tableWidth, h: rowH, fill: 'grid' });
    row.forEach((cell, ci) => {
      const x0 = edges[ci] ?? left;
      const x1 = edges[ci + 1] ?? left;
      const options: TextOptions = { size, bold: head || isTotal || ci === 0 };
      shapes.push(ci === 0 ? text(cell, x0 + padX, y + 17, options) : text(cell, x1 - padX, y + 17, { ...options, anchor: 'end' }));
    });
    if (isTotal) shapes.push({ type: 'path', d: `M${left} ${y}H${left + tableWidth}`, stroke: 'ink', width: 1.4 });
  });
  const height = top + rowsAll.length * rowH;
  for (let ri = 1; ri < rowsAll.length; ri++) {
    shapes.push({ type: 'path', d: `M${left} ${top + ri * rowH}H${left + tableWidth}`, stroke: 'grid', width: 0.8 });
  }
  for (const x of edges.slice(1, -1)) shapes.push({ type: 'path', d: `M${x} ${top}V${height}`, stroke: 'grid', width: 0.8 });
  shapes.push({ type: 'rect', x: left, y: top, w: tableWidth, h: height - top, stroke: 'ink', width: 1 });
  return { width, height: height + PAD, shapes };
}

const STAGE_W = 118;
const STAGE_H = 64;

function stageBox(shapes: Shape[], index: number, label: string, note: string | undefined, x: number, y: number): void {
  shapes.push({ type: 'rect', x, y, w: STAGE_W, h: STAGE_H, fill: 'paper', stroke: 'ink', width: 1.1 });
  const r = 9;
  shapes.push({ type: 'path', d: `M${x + 4} ${y + 4 + r}a${r} ${r} 0 1 0 ${2 * r} 0a${r} ${r} 0 1 0 ${-2 * r} 0Z`, fill: 's0' });
  shapes.push(text(String(index + 1), x + 4 + r, y + 4 + r + 3.6, { size: FONT.note, anchor: 'middle', bold: true, paint: 'onDark' }));
  const labelRows = wrap(label, FONT.label, STAGE_W - 16).slice(0, 2);
  const noteRows = note ? wrap(note, FONT.note, STAGE_W - 12).slice(0, 1) : [];
  const block = labelRows.length * LINE * FONT.label + noteRows.length * LINE * FONT.note;
  const start = y + 8 + (STAGE_H - 8 - block) / 2;
  shapes.push(...lines(labelRows, x + STAGE_W / 2, start, { size: FONT.label, anchor: 'middle', bold: true }));
  shapes.push(...lines(noteRows, x + STAGE_W / 2, start + labelRows.length * LINE * FONT.label, { size: FONT.note, anchor: 'middle', paint: 'muted' }));
}

function arrow(from: [number, number], to: [number, number]): PathShape[] {
  const [x0, y0] = from;
  const [x1, y1] = to;
  const a = Math.atan2(y1 - y0, x1 - x0);
  const head = 7;
  const hx = (t: number) => x1 - head * Math.cos(a + t);
  const hy = (t: number) => y1 - head * Math.sin(a + t);
  return [
    { type: 'path', d: `M${x0} ${y0}L${x1 - 0.6 * head * Math.cos(a)} ${y1 - 0.6 * head * Math.sin(a)}`, stroke: 'ink', width: 1.4 },
    { type: 'path', d: `M${x1} ${y1}L${hx(0.45)} ${hy(0.45)}L${hx(-0.45)} ${hy(-0.45)}Z`, fill: 'ink' },
  ];
}

/** Where the segment from a box's centre towards a point leaves the box. */
function edgePoint(cx: number, cy: number, tx: number, ty: number, gap: number): [number, number] {
  const dx = tx - cx;
  const dy = ty - cy;
  const sx = dx === 0 ? Infinity : (STAGE_W / 2 + gap) / Math.abs(dx);
  const sy = dy === 0 ? Infinity : (STAGE_H / 2 + gap) / Math.abs(dy);
  const s = Math.min(sx, sy);
  return [cx + dx * s, cy + dy * s];
}

function processChart(figure: ProcessFigure): FigureDrawing {
  const width = FIGURE_WIDTH;
  const shapes: Shape[] = [];
  const top = title(shapes, figure.title, width) + 10;
  const n = figure.stages.length;
  const centres: [number, number][] = [];
  if (figure.shape === 'cycle') {
    const rx = (width - 2 * PAD - STAGE_W) / 2 - 10;
    const ry = Math.min(150, 34 + n * 16);
    const cx = width / 2;
    const cy = top + ry + STAGE_H / 2;
    for (let i = 0; i < n; i++) {
      const a = (i / n) * 2 * Math.PI;
      centres.push([cx + rx * Math.sin(a), cy - ry * Math.cos(a)]);
    }
  } else {
    const perRow = 4;
    const gapX = (width - 2 * PAD - perRow * STAGE_W) / (perRow - 1);
    for (let i = 0; i < n; i++) {
      const row = Math.floor(i / perRow);
      const col = row % 2 === 0 ? i % perRow : perRow - 1 - (i % perRow);
      centres.push([PAD + col * (STAGE_W + gapX) + STAGE_W / 2, top + row * (STAGE_H + 44) + STAGE_H / 2]);
    }
  }
  const joins = figure.shape === 'cycle' ? n : n - 1;
  for (let i = 0; i < joins; i++) {
    const [ax, ay] = centres[i] ?? [0, 0];
    const [bx, by] = centres[(i + 1) % n] ?? [0, 0];
    shapes.push(...arrow(edgePoint(ax, ay, bx, by, 3), edgePoint(bx, by, ax, ay, 3)));
  }
  figure.stages.forEach((stage, i) => {
    const [cx, cy] = centres[i] ?? [0, 0];
    stageBox(shapes, i, stage.label, stage.note, cx - STAGE_W / 2, cy - STAGE_H / 2);
  });
  const lowest = Math.max(...centres.map(([, cy]) => cy)) + STAGE_H / 2;
  return { width, height: lowest + PAD + 4, shapes };
}

const PLAN = 284;

const FEATURE_STYLE: Record<MapFeature['type'], Pick<RectShape, 'fill' | 'stroke' | 'width' | 'dash'>> = {
  building: { fill: 'building', stroke: 'ink', width: 1 },
  green: { fill: 'green', stroke: 'muted', width: 0.8, dash: [3, 2] },
  water: { fill: 'water' },
  road: { fill: 'road', stroke: 'muted', width: 0.5 },
  square: { fill: 'square', stroke: 'muted', width: 0.9, dash: [6, 3] },
};

function featureLabel(shapes: Shape[], feature: MapFeature, x: number, y: number, w: number, h: number): void {
  const tall = h > w * 1.6 && feature.type === 'road';
  if (tall) {
    shapes.push(text(feature.name, x + w / 2 + FONT.note * 0.35, y + h / 2, { size: FONT.note, anchor: 'middle', upright: true, paint: 'ink' }));
    return;
  }
  let size: number = FONT.note + 0.5;
  let rows = wrap(feature.name, size, w - 6);
  while (size > 8 && (rows.length * LINE * size > h - 2 || rows.some((r) => textWidth(r, size) > w - 4))) {
    size -= 0.5;
    rows = wrap(feature.name, size, w - 6);
  }
  const block = rows.length * LINE * size;
  shapes.push(...lines(rows, x + w / 2, y + (h - block) / 2, { size, anchor: 'middle', bold: feature.type === 'building' }));
}

function mapChart(figure: MapFigure): FigureDrawing {
  const width = FIGURE_WIDTH;
  const shapes: Shape[] = [];
  const top = title(shapes, figure.title, width) + 4;
  const gap = width - 2 * PAD - 2 * PLAN;
  const k = PLAN / MAP_GRID;
  figure.plans.forEach((plan, p) => {
    const left = PAD + p * (PLAN + gap);
    const planTop = top + 24;
    shapes.push(text(plan.label, left + PLAN / 2, top + 14, { size: FONT.label + 2, anchor: 'middle', bold: true }));
    shapes.push({ type: 'rect', x: left, y: planTop, w: PLAN, h: PLAN, fill: 'paper' });
    const ordered = [...plan.features].sort((a, b) => layer(a) - layer(b));
    for (const f of ordered) shapes.push({ type: 'rect', x: left + f.x * k, y: planTop + f.y * k, w: f.w * k, h: f.h * k, ...FEATURE_STYLE[f.type] });
    for (const f of ordered) featureLabel(shapes, f, left + f.x * k, planTop + f.y * k, f.w * k, f.h * k);
    shapes.push({ type: 'rect', x: left, y: planTop, w: PLAN, h: PLAN, stroke: 'ink', width: 1.2 });
  });
  // North for both plans, in the gap between them, clear of every feature.
  const nx = width / 2;
  const ny = top + 24 + 18;
  shapes.push({ type: 'path', d: `M${nx} ${ny - 14}L${nx + 6} ${ny + 4}L${nx} ${ny}L${nx - 6} ${ny + 4}Z`, fill: 'ink' });
  shapes.push(text('N', nx, ny + 18, { size: FONT.label, anchor: 'middle', bold: true }));
  return { width, height: top + 24 + PLAN + PAD, shapes };
}

function layer(f: MapFeature): number {
  return f.type === 'water' || f.type === 'road' ? 0 : 1;
}

/** The figure's shapes and texts, computed from its data alone. */
export function layoutFigure(figure: Figure): FigureDrawing {
  switch (figure.kind) {
    case 'line':
    case 'bar':
      return axisChart(figure);
    case 'pie':
      return pieChart(figure);
    case 'table':
      return tableChart(figure);
    case 'process':
      return processChart(figure);
    case 'map':
      return mapChart(figure);
  }
}
