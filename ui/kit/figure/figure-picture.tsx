import { useMemo } from 'preact/hooks';
import type { Figure } from '../../model/figure-data';
import { figureSvg } from '../../model/figure-svg';

let nextId = 0;

/** The figure drawn as inline SVG, `width` CSS pixels wide (its own width when absent). */
export function FigurePicture({ figure, width }: { figure: Figure; width?: number }) {
  // The SVG is ours, built with every text escaped; drawing it once a figure keeps re-renders cheap.
  const svg = useMemo(() => figureSvg(figure, { id: `figure-title-${++nextId}` }), [figure]);
  return (
    <div
      class="figure-picture"
      lang="en"
      style={width ? { width: `${width}px` } : undefined}
      dangerouslySetInnerHTML={{ __html: svg }}
    />
  );
}
