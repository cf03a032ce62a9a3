import { useMemo } from 'preact/hooks';
import type { Figure } from '../../model/figure-data';
import { figureSvg } from '../../model/figure-svg';

let nextId = 0;

/** The figure drawn as inline SVG, `scale` times the width of its box (the box's width when absent). */
export function FigurePicture({ figure, scale }: { figure: Figure; scale?: number }) {
  // The SVG is ours, built with every text escaped; drawing it once a figure keeps re-renders cheap.
  const svg = useMemo(() => figureSvg(figure, { id: `figure-title-${++nextId}` }), [figure]);
  return (
    <div
      class="figure-picture"
      lang="en"
      style={scale ? { width: `${scale * 100}%` } : undefined}
      dangerouslySetInnerHTML={{ __html: svg }}
    />
  );
}
