// @vitest-environment happy-dom
import { afterEach, describe, expect, it, vi } from 'vitest';
import { windowOps } from '../bridge';
import { onEditorFlush } from '../kit/editor-flush';
import { library } from '../library/library';
import { beforeClose, closePromptStore, closeWithoutSaving } from './close-guard';

afterEach(() => {
  vi.restoreAllMocks();
  closePromptStore.set(false);
});

describe('closing the window', () => {
  it('writes the open draft into the library and closes once it is saved', async () => {
    const flushed = vi.fn();
    const stop = onEditorFlush(flushed);
    const save = vi.spyOn(library, 'saveNow').mockResolvedValue(undefined);
    expect(await beforeClose()).toBe(true);
    expect(flushed).toHaveBeenCalledTimes(1);
    expect(save).toHaveBeenCalledTimes(1);
    expect(closePromptStore.get()).toBe(false);
    stop();
  });

  it('stays open and asks when the save fails and the file lacks words', async () => {
    vi.spyOn(library, 'saveNow').mockRejectedValue('disk_full');
    vi.spyOn(library, 'isSaved').mockReturnValue(false);
    expect(await beforeClose()).toBe(false);
    expect(closePromptStore.get()).toBe(true);
  });

  it('closes without asking when a failed save would lose nothing', async () => {
    vi.spyOn(library, 'saveNow').mockRejectedValue('folder_read_only');
    vi.spyOn(library, 'isSaved').mockReturnValue(true);
    expect(await beforeClose()).toBe(true);
    expect(closePromptStore.get()).toBe(false);
  });

  it('lets the window go after "Close without saving", without trying again', async () => {
    const close = vi.spyOn(windowOps, 'close').mockResolvedValue(undefined);
    const save = vi.spyOn(library, 'saveNow').mockRejectedValue('disk_full');
    closePromptStore.set(true);
    closeWithoutSaving();
    expect(close).toHaveBeenCalledTimes(1);
    expect(closePromptStore.get()).toBe(false);
    expect(await beforeClose()).toBe(true);
    expect(save).not.toHaveBeenCalled();
  });
});
