import { useEffect, useRef, useState } from 'preact/hooks';
import { windowOps } from '../bridge';
import { isDesktop } from '../bridge/host';
import { useTexts } from '../i18n/use-texts';
import { Icon } from './icon';

/** The desktop window's own buttons; closing runs the close handlers (the final save) first. */
export function WindowButtons() {
  const { m } = useTexts();
  const [maximized, setMaximized] = useState(false);
  const resizeButton = useRef<HTMLButtonElement>(null);
  const hadFocus = useRef(false);
  useEffect(
    () =>
      windowOps.onMaximizedChange((value) => {
        hadFocus.current = document.activeElement === resizeButton.current;
        setMaximized(value);
      }),
    [],
  );
  // The button is drawn anew under its new name (WebKitGTK 2.50 reports no name change to a screen reader), and
  // keeps the keyboard if it had it.
  useEffect(() => {
    if (hadFocus.current) resizeButton.current?.focus();
    hadFocus.current = false;
  }, [maximized]);
  if (!isDesktop) return null;
  const resize = maximized ? m.window.restore : m.window.maximize;
  return (
    <div class="window-buttons">
      <button type="button" title={m.window.minimize} aria-label={m.window.minimize} onClick={() => void windowOps.minimize()}>
        <Icon name="minimize" size={16} />
      </button>
      <button key={resize} ref={resizeButton} type="button" title={resize} aria-label={resize} onClick={() => void windowOps.toggleMaximize()}>
        <Icon name={maximized ? 'restore' : 'maximize'} size={14} />
      </button>
      <button type="button" class="window-close" title={m.window.close} aria-label={m.window.closeWindow} onClick={() => void windowOps.close()}>
        <Icon name="close" size={16} />
      </button>
    </div>
  );
}
