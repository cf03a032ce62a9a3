import type { HostCommand } from './commands';

/** The command entry point the desktop host injects before any page script runs. */
export interface LumoraHost {
  invoke(command: HostCommand, args?: Record<string, unknown>): Promise<unknown>;
  /** `invoke` with its arguments already written as JSON text. */
  invokeJson(command: HostCommand, argsJson: string): Promise<unknown>;
  invokeBytes(command: HostCommand, bytes: ArrayBuffer | Uint8Array, headers: Record<string, string>): Promise<unknown>;
  window: {
    minimize(): Promise<void>;
    toggleMaximize(): Promise<void>;
    close(): Promise<void>;
    startDragging(): Promise<void>;
    /** Says `text` to a screen reader through the window itself. */
    announce(text: string): Promise<void>;
    onCloseRequested(handler: () => unknown): () => void;
    onMaximizedChange(handler: (maximized: boolean) => void): () => void;
  };
}

declare global {
  interface Window {
    lumoraHost?: LumoraHost;
  }
}

const injected = typeof window !== 'undefined' ? window.lumoraHost : undefined;

/** Read once at load: the bridge chosen now stays for the life of the page. */
export const isDesktop: boolean = injected !== undefined;

export function host(): LumoraHost {
  if (!injected) throw new Error('not_available');
  return injected;
}
