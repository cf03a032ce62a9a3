import { desktopBridge, desktopWindow } from './desktop';
import { host, isDesktop } from './host';
import { previewBridge, previewWindow } from './preview';
import type { Bridge, WindowOps } from './types';

function browserStorage(): Storage {
  // Some embedders refuse access to storage outright; the bridge then fails its operations instead of the page.
  try {
    return window.localStorage;
  } catch {
    return {
      length: 0,
      clear: () => undefined,
      key: () => null,
      getItem: () => {
        throw new Error('storage_unavailable');
      },
      setItem: () => {
        throw new Error('storage_unavailable');
      },
      removeItem: () => undefined,
    };
  }
}

export const bridge: Bridge = isDesktop ? desktopBridge(host()) : previewBridge(browserStorage(), navigator.userAgent);
export const windowOps: WindowOps = isDesktop ? desktopWindow(host()) : previewWindow;
