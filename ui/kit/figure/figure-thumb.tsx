import './figure.css';
import { createPortal } from 'preact/compat';
import { useState } from 'preact/hooks';
import { useTexts } from '../../i18n/use-texts';
import type { Figure } from '../../model/figure-data';
import { Icon } from '../icon';
import { FigureDataTable } from './figure-data-table';
import { FigureDialog } from './figure-dialog';
import { FigurePicture } from './figure-picture';

/** A question's figure where the question shows: small, opened full size by a press, its data on request. */
export function FigureThumb({ figure }: { figure: Figure }) {
  const { m } = useTexts();
  const [open, setOpen] = useState(false);
  const [data, setData] = useState(false);
  return (
    <figure class="figure-thumb">
      <button type="button" class="figure-open" aria-label={`${m.figure.open}: ${figure.title}`} title={m.figure.open} onClick={() => setOpen(true)}>
        <FigurePicture figure={figure} />
      </button>
      <figcaption class="figure-actions">
        <button type="button" class="link-button" onClick={() => setOpen(true)}>
          <Icon name="maximize" size={13} />
          {m.figure.open}
        </button>
        <button type="button" class="link-button" aria-pressed={data} onClick={() => setData(!data)}>
          <Icon name={data ? 'eye-off' : 'eye'} size={13} />
          {data ? m.figure.hideData : m.figure.showData}
        </button>
      </figcaption>
      <FigureDataTable figure={figure} shown={data} />
      {/* Over the whole window, as every dialog is: the editor's scroller would otherwise hold it. */}
      {open && createPortal(<FigureDialog figure={figure} onClose={() => setOpen(false)} />, document.body)}
    </figure>
  );
}
