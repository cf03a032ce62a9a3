import type { HostCommand } from './commands';
import type { LumoraHost } from './host';
import { backupFailedIn, backupFailedStore } from './backup-report';
import { errorText, rejectWith } from './errors';
import type { Bridge, BootInfo, CentreAnswer, FileText, StoredLibrary, WindowOps } from './types';

function textOrNull(value: unknown): string | null {
  return typeof value === 'string' ? value : null;
}

// library_read answers a readable library as itself, parsed once by the host's script; anything else comes as text.
function storedLibrary(value: unknown): StoredLibrary {
  if (typeof value === 'string') return value;
  return value !== null && typeof value === 'object' ? { value } : null;
}

// A save answers the size it wrote, and whether today's backup failed (told once, beside the save).
function savedBytes(value: unknown): number | null {
  if (backupFailedIn(value)) backupFailedStore.set(true);
  if (!value || typeof value !== 'object') return null;
  const bytes = (value as Record<string, unknown>).bytes;
  return typeof bytes === 'number' ? bytes : null;
}

function fileText(value: unknown): FileText | null {
  if (!value || typeof value !== 'object') return null;
  const record = value as Record<string, unknown>;
  if (typeof record.path !== 'string' || typeof record.text !== 'string') return null;
  const file: FileText = { path: record.path, text: record.text };
  if (typeof record.version === 'string') file.version = record.version;
  return file;
}

export function desktopBridge(host: LumoraHost): Bridge {
  const invoke = (command: HostCommand, args?: Record<string, unknown>) =>
    host.invoke(command, args).catch(rejectWith);
  return {
    boot: () => invoke('boot') as Promise<BootInfo>,
    loadLibrary: () => invoke('library_read').then(storedLibrary),
    // Only what changed crosses to the host when it can: WebKitGTK 2.50 takes the page's thread for a quarter of a
    // second to send a 24 MiB request. When the host no longer holds the file the changes build on, the whole
    // library goes, as JSON.stringify({ contents }) writes it, in UTF-8, assembled from bytes kept document by
    // document.
    saveLibrary: async (file) => {
      const changes = file.changes();
      if (changes !== null) {
        try {
          return savedBytes(await host.invokeJson('library_save_changes', changes));
        } catch (error) {
          if (errorText(error) !== 'library_base_changed') return rejectWith(error);
        }
      }
      return savedBytes(await host.invokeJson('library_save', file.quotedUtf8('{"contents":', '}')).catch(rejectWith));
    },
    keepUnreadable: (entries) =>
      invoke('library_keep_unreadable', { entries }).then((where) => textOrNull(where) ?? rejectWith('library_invalid')),
    setAsideLibrary: () => invoke('library_set_aside').then(textOrNull),
    openDataDir: () => invoke('open_data_dir').then(() => undefined),
    setSpelling: (dialect, words) => invoke('set_spelling', { dialect, words }).then(() => undefined),
    saveText: (kind, name, text, options = {}) =>
      invoke('save_text', {
        kind,
        name,
        text,
        title: options.title ?? '',
        label: options.label ?? '',
        reveal: options.reveal === true,
      }).then(textOrNull),
    saveBytes: (kind, name, bytes, options = {}) =>
      host
        .invokeBytes('save_bytes', bytes, {
          'x-kind': kind,
          'x-name': encodeURIComponent(name),
          'x-title': encodeURIComponent(options.title ?? ''),
          'x-label': encodeURIComponent(options.label ?? ''),
          'x-reveal': options.reveal === true ? '1' : '0',
        })
        .then(textOrNull, rejectWith),
    openWriter: (options = {}) =>
      invoke('open_writer', { title: options.title ?? '', label: options.label ?? '' }).then(fileText),
    readWriter: (path) =>
      invoke('read_writer', { path }).then((value) => fileText(value) ?? rejectWith('not_a_manuscript')),
    writeLinked: (path, text, version = null) =>
      invoke('write_linked', { path, text, version }).then((answer) =>
        answer !== null && typeof answer === 'object' && typeof (answer as { version?: unknown }).version === 'string'
          ? (answer as { version: string }).version
          : null,
      ),
    centre: (method, url, options = {}) =>
      invoke('centre_call', {
        method,
        url,
        token: options.token ?? null,
        body: options.body ?? null,
        idempotency: options.idempotency ?? null,
      }) as Promise<CentreAnswer>,
  };
}

export function desktopWindow(host: LumoraHost): WindowOps {
  return {
    minimize: () => host.window.minimize().catch(rejectWith),
    toggleMaximize: () => host.window.toggleMaximize().catch(rejectWith),
    close: () => host.window.close().catch(rejectWith),
    startDragging: () => host.window.startDragging().catch(rejectWith),
    announce: (text) => host.window.announce(text).catch(rejectWith),
    onCloseRequested: (handler) => host.window.onCloseRequested(handler),
  };
}
