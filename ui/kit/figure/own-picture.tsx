import './figure.css';
import type { OwnFigure } from '../../model/own-figure';

/** The student's own picture, named by their description. */
export function OwnPicture({ figure, fallback }: { figure: OwnFigure; fallback: string }) {
  return <img class="own-picture" src={figure.image} width={figure.width} height={figure.height} alt={figure.description || fallback} />;
}
