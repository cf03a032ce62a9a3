import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { downloadName } from './download-name';
import { LEGACY_KEY, LIBRARY_KEY, previewBoot, previewBridge, UNREADABLE_PREFIX } from './preview';
import { CENTRE_TIMEOUT_MS, previewCentre } from './preview-centre';
import type { LibraryFileText } from './types';

const fileOf = (text: string): LibraryFileText => ({
  text: () => text,
  changes: () => '{"pieces":["never sent"]}',
});

class MemoryStorage implements Storage {
  private items = new Map<string, string>();
  get length() {
    return this.items.size;
  }
  clear() {
    this.items.clear();
  }
  getItem(key: string) {
    return this.items.get(key) ?? null;
  }
  key(i: number) {
    return [...this.items.keys()][i] ?? null;
  }
  removeItem(key: string) {
    this.items.delete(key);
  }
  setItem(key: string, value: string) {
    this.items.set(key, value);
  }
}

describe('downloadName', () => {
  it.each([
    ['My essay', 'txt', 'My essay.txt'],
    ['a<b>c:d"e/f\\g|h?i*j', 'pdf', 'a b c d e f g h i j.pdf'],
    ['tabs\tand\u0001controls  and   spaces ', 'html', 'tabs and controls and spaces.html'],
    ['<>:"/\\|?*', 'pdf', 'Lumora Writer.pdf'],
    ['   ', 'writer', 'Lumora Writer.writer'],
    ['x'.repeat(120), 'txt', `${'x'.repeat(90)}.txt`],
  ] as const)('%j as %s gives %j', (name, kind, expected) => {
    expect(downloadName(name, kind)).toBe(expected);
  });
});

describe('the preview bridge', () => {
  it('hands on the first version\'s list as a version 1 library and never writes it', async () => {
    const storage = new MemoryStorage();
    const legacy = JSON.stringify([{ id: 'a', content: '<p>x</p>', type: 'IELTS Task 2' }]);
    storage.setItem(LEGACY_KEY, legacy);
    const bridge = previewBridge(storage, 'Mozilla/5.0 (X11; Linux x86_64)');
    const stored = await bridge.loadLibrary();
    expect(typeof stored).toBe('string');
    expect(JSON.parse(String(stored))).toEqual({
      format: 'writer.library',
      version: 1,
      documents: JSON.parse(legacy),
    });
    await bridge.saveLibrary(fileOf('{"documents":[]}'));
    expect(storage.getItem(LIBRARY_KEY)).toBe('{"documents":[]}');
    expect(storage.getItem(LEGACY_KEY)).toBe(legacy);
    expect(await bridge.loadLibrary()).toBe('{"documents":[]}');
  });

  it('keeps an unreadable library under a key of its own, never over an earlier copy', async () => {
    const storage = new MemoryStorage();
    const bridge = previewBridge(storage, '');
    expect(await bridge.setAsideLibrary()).toBeNull();
    storage.setItem(LIBRARY_KEY, '{broken');
    const first = await bridge.setAsideLibrary();
    const second = await bridge.setAsideLibrary();
    expect(first).toMatch(new RegExp(`^${UNREADABLE_PREFIX.replace(/\./g, '\\.')}\\d{8}-\\d{6}`));
    expect(second).not.toBe(first);
    expect(storage.getItem(first ?? '')).toBe('{broken');
    expect(storage.getItem(second ?? '')).toBe('{broken');
  });

  it('reports a full storage as a failed save', async () => {
    const storage = new MemoryStorage();
    storage.setItem = () => {
      throw new DOMException('quota', 'QuotaExceededError');
    };
    await expect(previewBridge(storage, '').saveLibrary(fileOf('x'))).rejects.toBe('disk_full');
  });

  it('answers the size it stored, in UTF-8 bytes', async () => {
    expect(await previewBridge(new MemoryStorage(), '').saveLibrary(fileOf('["é"]'))).toBe(6);
  });

  it('keeps unreadable entries under a key of their own, never over an earlier one', async () => {
    const storage = new MemoryStorage();
    const bridge = previewBridge(storage, '');
    const first = await bridge.keepUnreadable([{ id: 7 }, 'text']);
    const second = await bridge.keepUnreadable([1]);
    expect(first.startsWith(`${UNREADABLE_PREFIX}entries-`)).toBe(true);
    expect(second).not.toBe(first);
    expect(JSON.parse(storage.getItem(first) ?? '')).toEqual([{ id: 7 }, 'text']);
    expect(JSON.parse(storage.getItem(second) ?? '')).toEqual([1]);
  });

  it('cannot read files by path', async () => {
    await expect(previewBridge(new MemoryStorage(), '').readWriter('/a.writer')).rejects.toBe('not_available');
  });

  it.each([
    ['Mozilla/5.0 (Windows NT 10.0; Win64; x64)', 'Windows'],
    ['Mozilla/5.0 (X11; Linux x86_64)', 'Linux'],
  ])('boots as %s', (agent, os) => {
    expect(previewBoot(agent)).toEqual({
      version: '2.0.0',
      platform: 'web',
      os,
      arch: 'x86_64',
      data_dir: 'Browser storage',
      library_path: 'localStorage › writer.library.v2',
      open_path: null,
      centre: null,
    });
  });
});

describe('the preview centre exchange', () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  it('sends the headers and body, and reads any status with a JSON or null body', async () => {
    const fetcher = vi.fn(async () => new Response('{"id":"a1"}', { status: 202 }));
    const answer = await previewCentre('POST', 'https://c.example/x', { token: 't0k', body: { a: 1 }, idempotency: 'r1' }, fetcher);
    expect(answer).toEqual({ status: 202, body: { id: 'a1' } });
    const [, init] = fetcher.mock.calls[0] as unknown as [string, RequestInit];
    expect(init.headers).toEqual({
      Accept: 'application/json',
      Authorization: 'Bearer t0k',
      'Idempotency-Key': 'r1',
      'Content-Type': 'application/json',
    });
    expect(init.body).toBe('{"a":1}');

    const plain = vi.fn(async () => new Response('<html>', { status: 500 }));
    expect(await previewCentre('GET', 'https://c.example/y', {}, plain)).toEqual({ status: 500, body: null });
    const [, bare] = plain.mock.calls[0] as unknown as [string, RequestInit];
    expect(bare.headers).toEqual({ Accept: 'application/json' });
    expect(bare.body).toBeNull();
  });

  it('fails with "timeout" after 40 seconds and "network" otherwise', async () => {
    const hanging = (_url: RequestInfo | URL, init?: RequestInit) =>
      new Promise<Response>((_resolve, reject) => init?.signal?.addEventListener('abort', () => reject(new Error('aborted'))));
    const pending = previewCentre('GET', 'https://c.example/', {}, hanging);
    const settled = expect(pending).rejects.toBe('timeout');
    await vi.advanceTimersByTimeAsync(CENTRE_TIMEOUT_MS);
    await settled;

    const refused = () => Promise.reject(new TypeError('Failed to fetch'));
    await expect(previewCentre('GET', 'https://c.example/', {}, refused)).rejects.toBe('network');
  });
});
