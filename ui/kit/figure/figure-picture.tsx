import { useMemo } from 'preact/hooks';
import type { Figure } from '../../model/figure-data';
import { layoutFigure } from '../../model/figure-layout';
import { figureSvg } from '../../model/figure-svg';

let nextId = 0;

/**
 * The figure drawn as inline SVG: as wide as its box, or with `scale`, that many times the largest size at which
 * the whole figure fits its box (a size container).
 */
export function FigurePicture({ figure, scale }: { figure: Figure; scale?: number }) {
  // The SVG is ours, built with every text escaped; drawing it once a figure keeps re-renders cheap.
  const svg = useMemo(() => figureSvg(figure, { id: `figure-title-${++nextId}` }), [figure]);
  const ratio = useMemo(() => {
    const { width, height } = layoutFigure(figure);
    return width / height;
  }, [figure]);
  return (
    <div
      class="figure-picture"
      lang="en"
      style={scale ? { width: `calc(${scale} * min(100cqw, ${ratio.toFixed(4)} * 100cqh))` } : undefined}
      dangerouslySetInnerHTML={{ __html: svg }}
    />
  );
}
