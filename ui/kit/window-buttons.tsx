import { windowOps } from '../bridge';
import { isDesktop } from '../bridge/host';
import { useTexts } from '../i18n/use-texts';
import { Icon } from './icon';

/** The desktop window's own buttons; closing runs the close handlers (the final save) first. */
export function WindowButtons() {
  const { m } = useTexts();
  if (!isDesktop) return null;
  return (
    <div class="window-buttons">
      <button type="button" title={m.window.minimize} aria-label={m.window.minimize} onClick={() => void windowOps.minimize()}>
        <Icon name="minimize" size={16} />
      </button>
      <button type="button" title={m.window.maximize} aria-label={m.window.maximize} onClick={() => void windowOps.toggleMaximize()}>
        <Icon name="maximize" size={14} />
      </button>
      <button type="button" class="window-close" title={m.window.close} aria-label={m.window.closeWindow} onClick={() => void windowOps.close()}>
        <Icon name="close" size={16} />
      </button>
    </div>
  );
}
