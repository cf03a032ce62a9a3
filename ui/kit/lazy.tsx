import type { ComponentType } from 'preact';
import { useEffect, useState } from 'preact/hooks';
import { localeStore } from '../i18n/locale';
import { showToast } from './toasts';

export type LazyComponent<P> = ComponentType<P> & { preload: () => Promise<unknown> };

export interface LazyOptions {
  /** A dialog: nothing is drawn while it loads. */
  quiet?: boolean;
  /** Runs when the module could not be fetched, after the student has been told; a dialog closes itself here. */
  onFail?: () => void;
}

// A part that never arrives must say so: otherwise the button that asked for it seems to do nothing.
function reportLoadFailure(error: unknown): void {
  console.error('A part of the interface could not be loaded', error);
  const message = localeStore.get()?.m.toasts.loadFailed;
  if (message) showToast(message, { tone: 'error' });
}

/**
 * A component whose module is fetched on first render (or on `preload`). Until it has arrived a screen shows a
 * centred spinner; a dialog (`quiet`) shows nothing. A failed fetch is reported with an error notice.
 */
export function lazyComponent<P extends object>(
  load: () => Promise<ComponentType<P>>,
  { quiet = false, onFail }: LazyOptions = {},
): LazyComponent<P> {
  let loaded: ComponentType<P> | null = null;
  let pending: Promise<ComponentType<P>> | null = null;
  const fetchOnce = () => {
    pending ??= load().then(
      (component) => (loaded = component),
      (error: unknown) => {
        // A failed fetch may succeed later (the next render asks again).
        pending = null;
        throw error;
      },
    );
    return pending;
  };
  function Lazy(props: P) {
    const [Component, setComponent] = useState<ComponentType<P> | null>(() => loaded);
    useEffect(() => {
      if (Component) return;
      let live = true;
      fetchOnce().then(
        (component) => live && setComponent(() => component),
        (error: unknown) => {
          if (!live) return;
          reportLoadFailure(error);
          onFail?.();
        },
      );
      return () => {
        live = false;
      };
    }, [Component]);
    if (Component) return <Component {...props} />;
    if (quiet) return null;
    return (
      <div class="screen-loading">
        <div class="spinner" role="progressbar" aria-busy="true" />
      </div>
    );
  }
  return Object.assign(Lazy, { preload: () => fetchOnce().catch(() => undefined) });
}
