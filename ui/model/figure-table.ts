import type { Figure } from './figure-data';

/** A figure's data as a table: what a screen reader reads, "Show the data" shows and the centre is sent. */
export interface DataTable {
  caption: string;
  head: readonly string[];
  rows: readonly (readonly string[])[];
}

function number(value: number): string {
  return String(Math.round(value * 100) / 100);
}

function unitNote(unit: string): string {
  return unit === '%' ? ' (%)' : ` (${unit})`;
}

export function figureTable(figure: Figure): DataTable {
  switch (figure.kind) {
    case 'line':
    case 'bar':
      return {
        caption: figure.title + unitNote(figure.unit),
        head: [figure.xTitle, ...figure.series.map((s) => s.name)],
        rows: figure.categories.map((c, i) => [c, ...figure.series.map((s) => number(s.values[i] ?? 0))]),
      };
    case 'pie': {
      const names = figure.pies[0]?.slices.map((s) => s.name) ?? [];
      return {
        caption: figure.title + unitNote('%'),
        head: ['', ...figure.pies.map((p) => p.label)],
        rows: names.map((name, i) => [name, ...figure.pies.map((p) => number(p.slices[i]?.value ?? 0))]),
      };
    }
    case 'table':
      return {
        caption: figure.title + unitNote(figure.unit),
        head: [figure.rowTitle, ...figure.columns],
        rows: figure.rows.map((r) => [r.name, ...r.values.map(number)]),
      };
    case 'process':
      return {
        caption: `${figure.title} (${figure.shape === 'cycle' ? 'a cycle' : 'in order'})`,
        head: ['Stage', 'Step', 'Detail'],
        rows: figure.stages.map((s, i) => [String(i + 1), s.label, s.note ?? '']),
      };
    case 'map': {
      const [then, now] = figure.plans;
      const names = [...new Set([...then.features, ...now.features].map((f) => f.name))];
      const where = (features: typeof then.features, name: string) => {
        const f = features.find((x) => x.name === name);
        return f ? place(f.x + f.w / 2, f.y + f.h / 2) : '—';
      };
      return {
        caption: figure.title,
        head: ['Feature', then.label, now.label],
        rows: names.map((name) => [name, where(then.features, name), where(now.features, name)]),
      };
    }
  }
}

/** Where a point sits on a plan, in the compass words a description uses. */
function place(x: number, y: number): string {
  const ns = y < 34 ? 'north' : y > 66 ? 'south' : '';
  const ew = x < 34 ? 'west' : x > 66 ? 'east' : '';
  return ns || ew ? `${ns}${ns && ew ? '-' : ''}${ew}` : 'centre';
}

/** The table as plain lines, for the question sent for assessment. */
export function figureText(figure: Figure): string {
  const table = figureTable(figure);
  const lines = [table.caption, table.head.join(' | '), ...table.rows.map((r) => r.join(' | '))];
  return lines.join('\n');
}
