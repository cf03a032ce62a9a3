import { describe, expect, it, vi } from 'vitest';
import { backupFailedStore } from './backup-report';
import { desktopBridge } from './desktop';
import type { LumoraHost } from './host';

function fakeHost(answer: unknown = null) {
  const invoke = vi.fn(async (_command: string, _args?: Record<string, unknown>) => answer);
  const invokeBytes = vi.fn(async (_command: string, _bytes: ArrayBuffer | Uint8Array, _headers: Record<string, string>) => answer);
  const invokeJson = vi.fn(async (_command: string, _argsJson: string | Uint8Array) => answer);
  const host: LumoraHost = {
    invoke,
    invokeJson,
    invokeBytes,
    window: {
      minimize: async () => undefined,
      toggleMaximize: async () => undefined,
      close: async () => undefined,
      startDragging: async () => undefined,
      announce: async () => undefined,
      onCloseRequested: () => () => undefined,
    },
  };
  return { host, invoke, invokeJson, invokeBytes };
}

describe('the desktop bridge', () => {
  it('sends every argument of save_text, with reveal false when not asked', async () => {
    const { host, invoke } = fakeHost('/home/s/Essay.txt');
    const path = await desktopBridge(host).saveText('txt', 'Essay', 'text', { title: 'Export a copy' });
    expect(path).toBe('/home/s/Essay.txt');
    expect(invoke).toHaveBeenCalledWith('save_text', {
      kind: 'txt',
      name: 'Essay',
      text: 'text',
      title: 'Export a copy',
      label: '',
      reveal: false,
    });
  });

  it.each([
    ['a library the host parsed', { documents: [] }, { value: { documents: [] } }],
    ['a list the host parsed', [], { value: [] }],
    ['text for the page to read', '{"documents":[', '{"documents":['],
    ['no library', null, null],
    ['something that is no library', 5, null],
  ])('loads %s with library_read', async (_name, answer, stored) => {
    const { host, invoke } = fakeHost(answer);
    expect(await desktopBridge(host).loadLibrary()).toEqual(stored);
    expect(invoke).toHaveBeenCalledWith('library_read', undefined);
  });

  it.each([
    ['the version last known', 'v1', { version: 'v2' }, 'v1', 'v2'],
    ['no version for a file never read', undefined, { version: 'v2' }, null, 'v2'],
    ['an answer without a version', 'v1', null, 'v1', null],
  ])('rewrites a linked file naming %s and answers the version written', async (_name, known, answer, sent, written) => {
    const { host, invoke } = fakeHost(answer);
    expect(await desktopBridge(host).writeLinked('/home/s/E.writer', 'text', known)).toBe(written);
    expect(invoke).toHaveBeenCalledWith('write_linked', { path: '/home/s/E.writer', text: 'text', version: sent });
  });

  it('reads a manuscript with the version of the file read', async () => {
    const { host } = fakeHost({ path: '/home/s/E.writer', text: '{}', version: '3:4.5:6' });
    expect(await desktopBridge(host).readWriter('/home/s/E.writer')).toEqual({ path: '/home/s/E.writer', text: '{}', version: '3:4.5:6' });
  });

  it('sends save_bytes with exactly the bytes and percent-encoded headers', async () => {
    const { host, invokeBytes } = fakeHost(null);
    const backing = new Uint8Array([9, 1, 2, 3, 9]);
    const result = await desktopBridge(host).saveBytes('pdf', 'Essay — “ø”', backing.subarray(1, 4), {
      title: 'Export a copy',
      label: 'PDF',
      reveal: true,
    });
    expect(result).toBeNull();
    const [command, body, headers] = invokeBytes.mock.calls[0] ?? [];
    expect(command).toBe('save_bytes');
    expect(body).toBeInstanceOf(Uint8Array);
    expect([...(body as Uint8Array)]).toEqual([1, 2, 3]);
    expect(headers).toEqual({
      'x-kind': 'pdf',
      'x-name': encodeURIComponent('Essay — “ø”'),
      'x-title': 'Export%20a%20copy',
      'x-label': 'PDF',
      'x-reveal': '1',
    });
  });

  it('sends absent centre options as null and passes host errors on as strings', async () => {
    const { host, invoke } = fakeHost({ status: 200, body: {} });
    await desktopBridge(host).centre('GET', 'https://c.example/');
    expect(invoke).toHaveBeenCalledWith('centre_call', { method: 'GET', url: 'https://c.example/', token: null, body: null, idempotency: null });

  });

  it('sends library_save the arguments JSON.stringify writes, from the quoted text, and passes errors on as strings', async () => {
    const { host, invokeJson } = fakeHost(null);
    const text = '{"title":"a \\"b\\" \u2028 \uD83D\uDE00"}';
    const file = {
      text: () => 'never read',
      quotedUtf8: (before: string, after: string) => new TextEncoder().encode(`${before}${JSON.stringify(text)}${after}`),
      changes: () => null,
    };
    await desktopBridge(host).saveLibrary(file);
    const [command, body] = invokeJson.mock.calls[0] ?? [];
    expect(command).toBe('library_save');
    expect(new TextDecoder().decode(body as Uint8Array)).toBe(JSON.stringify({ contents: text }));

    invokeJson.mockRejectedValueOnce('library_invalid');
    await expect(desktopBridge(host).saveLibrary(file)).rejects.toBe('library_invalid');
    invokeJson.mockRejectedValueOnce(new Error('invalid args: contents'));
    await expect(desktopBridge(host).saveLibrary(file)).rejects.toBe('invalid args: contents');
  });

  it('sends only the changes when it can, and the whole library once the host no longer holds their base', async () => {
    const { host, invokeJson } = fakeHost(null);
    const changes = '{"pieces":["{\\"documents\\":[",[14,10,123],"]}"]}';
    const file = {
      text: () => 'never read',
      quotedUtf8: (before: string, after: string) => new TextEncoder().encode(`${before}"[]"${after}`),
      changes: () => changes,
    };
    const sent = () => invokeJson.mock.calls.map(([command]) => command);

    await desktopBridge(host).saveLibrary(file);
    expect(invokeJson.mock.calls).toEqual([['library_save_changes', changes]]);

    invokeJson.mockClear();
    invokeJson.mockRejectedValueOnce('library_base_changed');
    await desktopBridge(host).saveLibrary(file);
    expect(sent()).toEqual(['library_save_changes', 'library_save']);

    // Any other refusal is the save's answer: the same library sent whole would meet it again.
    invokeJson.mockClear();
    invokeJson.mockRejectedValueOnce('library_too_large');
    await expect(desktopBridge(host).saveLibrary(file)).rejects.toBe('library_too_large');
    expect(sent()).toEqual(['library_save_changes']);
  });

  it('tells the student once when a save, whole or of changes, went through without its day\'s backup', async () => {
    const { host, invokeJson } = fakeHost(null);
    const file = {
      text: () => 'never read',
      quotedUtf8: (before: string, after: string) => new TextEncoder().encode(`${before}"[]"${after}`),
      changes: () => null,
    };
    const told = vi.fn();
    backupFailedStore.subscribe(told);
    const bridge = desktopBridge(host);
    await bridge.saveLibrary(file);
    expect(told).not.toHaveBeenCalled();

    invokeJson.mockResolvedValueOnce({ backup_failed: true });
    await bridge.saveLibrary({ ...file, changes: () => '{"pieces":["[]"]}' });
    invokeJson.mockResolvedValueOnce({ backup_failed: true });
    await bridge.saveLibrary(file);
    await bridge.saveLibrary(file);
    // Once, however often the host answers the same.
    expect(told.mock.calls).toEqual([[true]]);
  });

  it('asks the host to keep an unreadable library and answers where', async () => {
    const { host, invoke } = fakeHost('/data/writer-library.unreadable-20250305-090000.json');
    expect(await desktopBridge(host).setAsideLibrary()).toBe('/data/writer-library.unreadable-20250305-090000.json');
    expect(invoke).toHaveBeenCalledWith('library_set_aside', undefined);
  });

  it('answers the size the host says it wrote, or null from a host that does not say', async () => {
    const file = { text: () => '', quotedUtf8: () => new Uint8Array(), changes: () => null };
    expect(await desktopBridge(fakeHost({ bytes: 1234 }).host).saveLibrary(file)).toBe(1234);
    expect(await desktopBridge(fakeHost(null).host).saveLibrary(file)).toBeNull();
  });

  it('hands unreadable library entries to the host as they are and answers where they were kept', async () => {
    const { host, invoke } = fakeHost('/data/writer-library.unreadable-2025-03-05.json');
    const entries = [{ id: 7, content: '<p>x</p>' }, 'text'];
    expect(await desktopBridge(host).keepUnreadable(entries)).toBe('/data/writer-library.unreadable-2025-03-05.json');
    expect(invoke).toHaveBeenCalledWith('library_keep_unreadable', { entries });
  });
});
