import type { Figure } from '../../model/figure-data';
import { figureTable } from '../../model/figure-table';

/** The figure's data as a table: read by screen readers always, seen once the student asks for it. */
export function FigureDataTable({ figure, shown }: { figure: Figure; shown: boolean }) {
  const table = figureTable(figure);
  return (
    <table class={shown ? 'figure-data' : 'figure-data spoken-only'} lang="en">
      <caption>{table.caption}</caption>
      <thead>
        <tr>
          {table.head.map((cell, i) => (
            <th key={i} scope="col">
              {cell}
            </th>
          ))}
        </tr>
      </thead>
      <tbody>
        {table.rows.map((row, r) => (
          <tr key={r}>
            {row.map((cell, i) =>
              i === 0 ? (
                <th key={i} scope="row">
                  {cell}
                </th>
              ) : (
                <td key={i}>{cell}</td>
              ),
            )}
          </tr>
        ))}
      </tbody>
    </table>
  );
}
