/**
 * The data behind an Academic Task 1 figure, and the rules that make it a figure a student can describe.
 *
 * A figure is plain data: the drawing (`files`/`writing` draw it through `figure-layout.ts`) is computed from it,
 * never stored. All text in a figure is English, the exam's language, whatever the interface language.
 *
 * Contract, for anyone writing figures:
 * - `title` says what, where and when, as an exam figure's caption does ("Households with internet access, 2000–2020").
 * - Charts with axes (`line`, `bar`) name both axes; `unit` is what a value counts ("%", "millions", "tonnes") and
 *   is shown after the value axis title, so `yTitle` does not repeat it.
 * - `categories` are the points along the category axis, in order; every series has one value per category.
 * - At most five series, and at most five slices a pie: a reader tells five shades apart in greyscale, not more.
 * - Values are finite numbers; bars, pie slices and table cells are never negative.
 * - A pie's slices add up to 100 (it is always per cent) within half a point of rounding; a set of pies shares
 *   its slice names, in the same order, so one legend serves them all.
 * - A table may end with a total row (`totalRow: true`): each of its cells is the sum of the cells above it,
 *   within 1 % of the total (rounding of the parts).
 * - A process lists its stages in order; arrows join each stage to the next, and a `cycle` also joins the last
 *   stage back to the first. A stage's `note` is a short detail ("12–18 hours").
 * - A map has exactly two plans of one place, "then" and "now" (`label` is the year, or "Today"). Features sit on
 *   a 100 × 100 grid with north at the top; a feature's box stays inside the grid and boxes of one plan do not
 *   overlap, except that anything may sit on a `road` or `water`.
 * - No name is empty and names do not repeat within their list.
 *
 * A question shows its figure by its words: `QUESTION_FIGURES` (`question-figures.ts`) pairs each prompt with its
 * figure, so a bank adds its `FiguredQuestion`s there and a draft (or a `.writer` file) with that prompt shows it.
 * The geometry tests (`figure-layout.test.ts`) run over every figure in that list.
 *
 * `validateFigure` answers every broken rule as a sentence naming the place, so a test over a whole bank can print
 * exactly what to mend.
 */

export type FigureKind = 'line' | 'bar' | 'pie' | 'table' | 'process' | 'map';

export const FIGURE_KINDS: readonly FigureKind[] = ['line', 'bar', 'pie', 'table', 'process', 'map'];

/** One named row of values: a line, a group's bar colour, a table row. */
export interface Series {
  name: string;
  values: readonly number[];
}

interface AxisChart {
  title: string;
  /** The category axis: "Year", "Month", "Age group". */
  xTitle: string;
  /** The value axis, without the unit: "Households with internet access". */
  yTitle: string;
  unit: string;
  categories: readonly string[];
  series: readonly Series[];
}

/** One line per series across the categories (usually years). */
export interface LineFigure extends AxisChart {
  kind: 'line';
}

/** Grouped bars: one group per category, one bar per series inside it. */
export interface BarFigure extends AxisChart {
  kind: 'bar';
}

export interface PieSlice {
  name: string;
  value: number;
}

export interface Pie {
  /** What this pie stands for: "2000", "Men". */
  label: string;
  slices: readonly PieSlice[];
}

/** One to four pies of per cent shares. */
export interface PieFigure {
  kind: 'pie';
  title: string;
  pies: readonly Pie[];
}

export interface TableFigure {
  kind: 'table';
  title: string;
  unit: string;
  /** The heading over the row names: "City". */
  rowTitle: string;
  columns: readonly string[];
  rows: readonly Series[];
  /** The last row is the total of the rows above it. */
  totalRow?: boolean;
}

export interface Stage {
  label: string;
  note?: string;
}

export interface ProcessFigure {
  kind: 'process';
  title: string;
  shape: 'line' | 'cycle';
  stages: readonly Stage[];
}

export type FeatureType = 'building' | 'green' | 'water' | 'road' | 'square';

export const FEATURE_TYPES: readonly FeatureType[] = ['building', 'green', 'water', 'road', 'square'];

export interface MapFeature {
  name: string;
  type: FeatureType;
  /** The box on the plan's 100 × 100 grid, from its top-left corner. */
  x: number;
  y: number;
  w: number;
  h: number;
}

export interface MapPlan {
  /** "2005", "Today". */
  label: string;
  features: readonly MapFeature[];
}

export interface MapFigure {
  kind: 'map';
  title: string;
  plans: readonly [MapPlan, MapPlan];
}

export type Figure = LineFigure | BarFigure | PieFigure | TableFigure | ProcessFigure | MapFigure;

/** The figure a question shows, by the question's own words. */
export interface FiguredQuestion {
  prompt: string;
  figure: Figure;
}

const ROUNDING = 0.5;
export const MAP_GRID = 100;
export const MAX_PIES = 4;
export const MAX_SERIES = 5;

type Problems = string[];

function checkNames(problems: Problems, where: string, names: readonly string[]): void {
  const seen = new Set<string>();
  names.forEach((name, i) => {
    if (!name.trim()) problems.push(`${where}: name ${i + 1} is empty`);
    else if (seen.has(name)) problems.push(`${where}: "${name}" appears twice`);
    seen.add(name);
  });
  if (names.length === 0) problems.push(`${where}: the list is empty`);
}

function checkValues(problems: Problems, where: string, values: readonly number[], count: number, minimum: number) {
  if (values.length !== count) problems.push(`${where}: ${values.length} values for ${count} places`);
  values.forEach((v, i) => {
    if (!Number.isFinite(v)) problems.push(`${where}: value ${i + 1} is not a number`);
    else if (v < minimum) problems.push(`${where}: value ${i + 1} (${v}) is negative`);
  });
}

function checkText(problems: Problems, where: string, text: string | undefined): void {
  if (!text?.trim()) problems.push(`${where} is missing`);
}

function checkAxisChart(problems: Problems, f: AxisChart, minimum: number): void {
  checkText(problems, 'the category axis title', f.xTitle);
  checkText(problems, 'the value axis title', f.yTitle);
  checkText(problems, 'the unit', f.unit);
  checkNames(problems, 'categories', f.categories);
  checkNames(
    problems,
    'series',
    f.series.map((s) => s.name),
  );
  if (f.series.length > MAX_SERIES) problems.push(`${f.series.length} series: at most ${MAX_SERIES}`);
  for (const s of f.series) checkValues(problems, `series "${s.name}"`, s.values, f.categories.length, minimum);
}

function checkPies(problems: Problems, f: PieFigure): void {
  if (f.pies.length === 0 || f.pies.length > MAX_PIES) problems.push(`${f.pies.length} pies: one to ${MAX_PIES}`);
  checkNames(
    problems,
    'pies',
    f.pies.map((p) => p.label),
  );
  const names = f.pies[0]?.slices.map((s) => s.name) ?? [];
  for (const pie of f.pies) {
    const where = `pie "${pie.label}"`;
    checkNames(
      problems,
      where,
      pie.slices.map((s) => s.name),
    );
    checkValues(
      problems,
      where,
      pie.slices.map((s) => s.value),
      pie.slices.length,
      0,
    );
    if (pie.slices.length > MAX_SERIES) problems.push(`${where}: ${pie.slices.length} slices, at most ${MAX_SERIES}`);
    const total = pie.slices.reduce((sum, s) => sum + s.value, 0);
    if (Math.abs(total - 100) > ROUNDING) problems.push(`${where}: slices add up to ${total}, not 100`);
    if (pie.slices.map((s) => s.name).join('\u0000') !== names.join('\u0000')) {
      problems.push(`${where}: slices differ from the first pie's`);
    }
  }
}

function checkTable(problems: Problems, f: TableFigure): void {
  checkText(problems, 'the unit', f.unit);
  checkText(problems, 'the row heading', f.rowTitle);
  checkNames(problems, 'columns', f.columns);
  checkNames(
    problems,
    'rows',
    f.rows.map((r) => r.name),
  );
  for (const r of f.rows) checkValues(problems, `row "${r.name}"`, r.values, f.columns.length, 0);
  if (f.totalRow) {
    const parts = f.rows.slice(0, -1);
    const total = f.rows[f.rows.length - 1];
    if (!total || parts.length < 2) problems.push('a total row needs at least two rows above it');
    else {
      f.columns.forEach((column, c) => {
        const sum = parts.reduce((acc, r) => acc + (r.values[c] ?? 0), 0);
        const given = total.values[c] ?? 0;
        if (Math.abs(sum - given) > Math.max(0.05, Math.abs(given) / 100)) problems.push(`column "${column}": rows add up to ${sum}, total says ${given}`);
      });
    }
  }
}

function checkProcess(problems: Problems, f: ProcessFigure): void {
  if (f.stages.length < 3) problems.push(`${f.stages.length} stages: a process has at least 3`);
  checkNames(
    problems,
    'stages',
    f.stages.map((s) => s.label),
  );
}

function overlaps(a: MapFeature, b: MapFeature): boolean {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

const UNDERLAY: ReadonlySet<FeatureType> = new Set(['road', 'water']);

function checkMap(problems: Problems, f: MapFigure): void {
  if (f.plans.length !== 2) problems.push(`${f.plans.length} plans: a map has two`);
  checkNames(
    problems,
    'plans',
    f.plans.map((p) => p.label),
  );
  for (const plan of f.plans) {
    const where = `plan "${plan.label}"`;
    checkNames(
      problems,
      where,
      plan.features.map((x) => x.name),
    );
    for (const ft of plan.features) {
      if (!FEATURE_TYPES.includes(ft.type)) problems.push(`${where}: "${ft.name}" has no known type`);
      const box = [ft.x, ft.y, ft.w, ft.h];
      if (box.some((v) => !Number.isFinite(v)) || ft.w <= 0 || ft.h <= 0) {
        problems.push(`${where}: "${ft.name}" has no box`);
      } else if (ft.x < 0 || ft.y < 0 || ft.x + ft.w > MAP_GRID || ft.y + ft.h > MAP_GRID) {
        problems.push(`${where}: "${ft.name}" lies outside the plan`);
      }
    }
    const solid = plan.features.filter((ft) => !UNDERLAY.has(ft.type));
    solid.forEach((a, i) => {
      for (const b of solid.slice(i + 1)) {
        if (overlaps(a, b)) problems.push(`${where}: "${a.name}" overlaps "${b.name}"`);
      }
    });
  }
}

/** Every rule the figure breaks, as sentences; empty when it is sound. */
export function validateFigure(figure: Figure): string[] {
  const problems: Problems = [];
  checkText(problems, 'the title', figure.title);
  switch (figure.kind) {
    case 'line':
      checkAxisChart(problems, figure, -Infinity);
      break;
    case 'bar':
      checkAxisChart(problems, figure, 0);
      break;
    case 'pie':
      checkPies(problems, figure);
      break;
    case 'table':
      checkTable(problems, figure);
      break;
    case 'process':
      checkProcess(problems, figure);
      break;
    case 'map':
      checkMap(problems, figure);
      break;
  }
  return problems;
}
