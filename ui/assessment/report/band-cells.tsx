import { cellFills } from './dial-geometry';
import { useShownAfter } from './motion';

/** A criterion's score as a row of cells, each filled by its share of the score. */
export function BandCells({ score, max }: { score: number; max: number }) {
  const shown = useShownAfter(200);
  return (
    <span class="band-cells" aria-hidden="true">
      {cellFills(score, max).map((fill, i) => (
        <span key={i} class="band-cell">
          <span style={{ transform: `scaleX(${shown ? fill : 0})`, transitionDelay: `${i * 45}ms` }} />
        </span>
      ))}
    </span>
  );
}
