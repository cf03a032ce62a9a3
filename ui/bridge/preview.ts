import { download, pickWriterFile } from './preview-files';
import { previewCentre } from './preview-centre';
import type { Bridge, BootInfo, WindowOps } from './types';

export const LIBRARY_KEY = 'writer.library.v2';
export const LEGACY_KEY = 'writer.documents.v1';
export const UNREADABLE_PREFIX = `${LIBRARY_KEY}.unreadable-`;

export function previewBoot(userAgent: string): BootInfo {
  return {
    version: '2.0.0',
    platform: 'web',
    os: userAgent.includes('Windows') ? 'Windows' : 'Linux',
    arch: 'x86_64',
    data_dir: 'Browser storage',
    library_path: `localStorage › ${LIBRARY_KEY}`,
    open_path: null,
    centre: null,
  };
}

/** The first library version was a bare array; it is handed on as a version 1 library. */
function legacyLibrary(storage: Storage): string | null {
  const legacy = storage.getItem(LEGACY_KEY);
  if (legacy === null) return null;
  return JSON.stringify({ format: 'writer.library', version: 1, documents: JSON.parse(legacy) as unknown });
}

function stamp(now: Date): string {
  const two = (n: number) => String(n).padStart(2, '0');
  return `${now.getFullYear()}${two(now.getMonth() + 1)}${two(now.getDate())}-${two(now.getHours())}${two(now.getMinutes())}${two(now.getSeconds())}`;
}

export function previewBridge(storage: Storage, userAgent: string): Bridge {
  const guard = <T>(run: () => T): Promise<T> => {
    try {
      return Promise.resolve(run());
    } catch (error) {
      return Promise.reject(error instanceof Error ? error.message : String(error));
    }
  };
  return {
    boot: () => Promise.resolve(previewBoot(userAgent)),
    loadLibrary: () => guard(() => storage.getItem(LIBRARY_KEY) ?? legacyLibrary(storage)),
    saveLibrary: (file) =>
      guard(() => {
        const text = file.text();
        try {
          storage.setItem(LIBRARY_KEY, text);
        } catch (error) {
          // The browser's storage is the preview's disk.
          if (error instanceof DOMException && error.name === 'QuotaExceededError') throw new Error('disk_full');
          throw error;
        }
        return new TextEncoder().encode(text).byteLength;
      }),
    keepUnreadable: (entries) =>
      guard(() => {
        const base = `${UNREADABLE_PREFIX}entries-${stamp(new Date())}`;
        let key = base;
        for (let n = 2; storage.getItem(key) !== null; n++) key = `${base}-${n}`;
        storage.setItem(key, JSON.stringify(entries));
        return key;
      }),
    setAsideLibrary: () =>
      guard(() => {
        const text = storage.getItem(LIBRARY_KEY);
        if (text === null) return null;
        let key = UNREADABLE_PREFIX + stamp(new Date());
        for (let n = 1; storage.getItem(key) !== null; n++) key = `${UNREADABLE_PREFIX}${stamp(new Date())}-${n}`;
        storage.setItem(key, text);
        return key;
      }),
    openDataDir: () => Promise.resolve(),
    // The browser's own dialog, which says nothing of what was chosen.
    printPage: () => guard(() => {
      window.print();
      return true;
    }),
    setSpelling: () => Promise.resolve(),
    saveText: (kind, name, text) => guard(() => download(kind, name, text)),
    saveBytes: (kind, name, bytes) => guard(() => download(kind, name, bytes as Uint8Array<ArrayBuffer>)),
    openWriter: () => pickWriterFile(),
    readWriter: () => Promise.reject('not_available'),
    writeLinked: () => Promise.resolve(null),
    centre: (method, url, options) => previewCentre(method, url, options),
  };
}

export const previewWindow: WindowOps = {
  minimize: () => Promise.resolve(),
  toggleMaximize: () => Promise.resolve(),
  close: () => Promise.resolve(),
  startDragging: () => Promise.resolve(),
  announce: () => Promise.resolve(),
  onCloseRequested: () => () => undefined,
  onMaximizedChange: () => () => undefined,
};
