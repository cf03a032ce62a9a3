// Which of the formatting bar's tools stay on the bar when the stage is narrow; the rest go to its More menu.

/** A tool's place on the bar: its id and the group (between separators) it belongs to. */
export interface BarTool {
  id: string;
  group: number;
}

/** Widths measured on the bar as drawn, in pixels. */
export interface BarMetrics {
  /** The bar's own padding and border, left and right together. */
  frame: number;
  /** The block select. */
  select: number;
  /** One tool button; the More button is one as well. */
  tool: number;
  /** A separator with its margins. */
  separator: number;
  /** The gap between two neighbours on the bar. */
  gap: number;
}

/** The width of the bar holding the select and `shown`, with the More button when `spilled` is true. */
export function barWidth(tools: readonly BarTool[], shown: ReadonlySet<string>, spilled: boolean, m: BarMetrics): number {
  // Neighbours on the bar: the select, then each group that still has a tool, a separator before it; the flexible
  // gap before the last group counts as one neighbour of no width.
  let items = 1;
  let width = m.frame + m.select;
  const groups = [...new Set(tools.map((t) => t.group))];
  groups.forEach((group, i) => {
    const count = tools.filter((t) => t.group === group && shown.has(t.id)).length;
    if (count === 0) return;
    const last = i === groups.length - 1;
    items += count + 1;
    width += count * m.tool + (last ? 0 : m.separator);
  });
  if (spilled) {
    items += 1;
    width += m.tool;
  }
  return width + (items - 1) * m.gap;
}

/**
 * The tools to move into the More menu so the bar fits `room`: taken in `order` (least used first) until it fits,
 * or until only the tools outside `order` are left.
 */
export function spilledTools(
  tools: readonly BarTool[],
  order: readonly string[],
  room: number,
  m: BarMetrics,
): ReadonlySet<string> {
  const shown = new Set(tools.map((t) => t.id));
  const spilled = new Set<string>();
  // Half a pixel of slack: measured widths are fractional and the bar must not flip on rounding.
  const fits = () => barWidth(tools, shown, spilled.size > 0, m) <= room + 0.5;
  for (const id of order) {
    if (fits()) break;
    shown.delete(id);
    spilled.add(id);
  }
  return spilled;
}
