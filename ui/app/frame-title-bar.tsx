import { WindowButtons } from '../kit/window-buttons';

/** The framed screens' strip above the page: it moves the window and holds the window's buttons. */
export function FrameTitleBar() {
  return (
    <div class="titlebar" data-drag-region>
      <WindowButtons />
    </div>
  );
}
