import { useState } from 'preact/hooks';
import { useTexts } from '../../i18n/use-texts';
import type { Figure } from '../../model/figure-data';
import { Icon } from '../icon';
import { Modal, ModalHeader } from '../modal';
import { FigureDataTable } from './figure-data-table';
import { FigurePicture } from './figure-picture';

export const ZOOMS = [1, 1.25, 1.5, 2, 2.5, 3] as const;

/** The next zoom step up (+1) or down (−1), held between 100 % and 300 %. */
export function stepZoom(zoom: number, step: 1 | -1): number {
  const at = ZOOMS.findIndex((z) => z >= zoom);
  const index = Math.min(ZOOMS.length - 1, Math.max(0, (at < 0 ? ZOOMS.length - 1 : at) + step));
  return ZOOMS[index] ?? 1;
}

/** The figure as wide as the dialog, zoomed up to 300 % by its buttons or by + and −, with its data on request. */
export function FigureDialog({ figure, onClose }: { figure: Figure; onClose: () => void }) {
  const t = useTexts();
  const { m } = t;
  const [zoom, setZoom] = useState(1);
  const [data, setData] = useState(false);

  const onKey = (event: KeyboardEvent) => {
    if (event.ctrlKey || event.altKey || event.metaKey) return;
    if (event.key === '+' || event.key === '=') setZoom((z) => stepZoom(z, 1));
    else if (event.key === '-' || event.key === '−') setZoom((z) => stepZoom(z, -1));
    else if (event.key === '0') setZoom(1);
    else return;
    event.preventDefault();
  };

  return (
    <Modal label={m.figure.label} width={920} class="figure-dialog" onClose={onClose}>
      <ModalHeader title={figure.title} subtitle={m.figure.hint} onClose={onClose} closeLabel={m.common.close} />
      <div class="figure-tools" role="toolbar" aria-label={m.figure.zoom} onKeyDown={onKey}>
        <button type="button" class="icon-button" aria-label={m.figure.zoomOut} title={m.figure.zoomOut} disabled={zoom <= 1} onClick={() => setZoom(stepZoom(zoom, -1))}>
          <Icon name="minimize" size={16} />
        </button>
        <output class="figure-zoom" aria-live="polite" aria-label={m.figure.zoom}>
          {t.number(Math.round(zoom * 100))} %
        </output>
        <button type="button" class="icon-button" aria-label={m.figure.zoomIn} title={m.figure.zoomIn} disabled={zoom >= 3} onClick={() => setZoom(stepZoom(zoom, 1))}>
          <Icon name="plus" size={16} />
        </button>
        <button type="button" class="button" disabled={zoom === 1} onClick={() => setZoom(1)}>
          {m.figure.actualSize}
        </button>
        <button type="button" class="button" aria-pressed={data} onClick={() => setData(!data)}>
          <Icon name={data ? 'eye-off' : 'eye'} size={15} />
          {data ? m.figure.hideData : m.figure.showData}
        </button>
      </div>
      <div class="figure-stage" tabIndex={0} aria-label={figure.title} onKeyDown={onKey} data-zoom={zoom}>
        <FigurePicture figure={figure} scale={zoom} />
      </div>
      <div class="figure-data-box">
        <FigureDataTable figure={figure} shown={data} />
      </div>
    </Modal>
  );
}
