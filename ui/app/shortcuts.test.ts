// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { CLOSED, overlayStore } from '../kit/overlays';
import { installShortcuts } from './shortcuts';

type Mods = Partial<Record<'ctrlKey' | 'metaKey' | 'shiftKey' | 'altKey', boolean>>;

const press = (key: string, code: string, mods: Mods = {}, target: EventTarget = window) => {
  const event = new KeyboardEvent('keydown', { key, code, bubbles: true, cancelable: true, ...mods });
  target.dispatchEvent(event);
  return event;
};

describe('installShortcuts', () => {
  let remove: () => void;
  const exec = vi.fn((_command: string) => true);
  beforeEach(() => {
    overlayStore.set(CLOSED);
    exec.mockClear();
    // The test document has no editing commands of its own.
    Object.defineProperty(document, 'execCommand', { value: exec, configurable: true });
    remove = installShortcuts();
  });
  afterEach(() => {
    remove();
    Reflect.deleteProperty(document, 'execCommand');
    document.body.innerHTML = '';
  });

  it.each([
    ['Ctrl K', 'k', 'KeyK'],
    ['Ctrl K under a Russian layout (л)', 'л', 'KeyK'],
    ['Ctrl K under a Greek layout (κ)', 'κ', 'KeyK'],
  ])('%s opens the palette and closes it again', (_name, key, code) => {
    expect(press(key, code, { ctrlKey: true }).defaultPrevented).toBe(true);
    expect(overlayStore.get().commands).toBe(true);
    press(key, code, { metaKey: true });
    expect(overlayStore.get().commands).toBe(false);
  });

  it.each([
    ['Ctrl N opens the new-session dialog', 'n', 'KeyN', {}, true],
    ['Ctrl N under a Russian layout (т) opens it', 'т', 'KeyN', {}, true],
    ['Ctrl Shift N does not', 'N', 'KeyN', { shiftKey: true }, false],
    ['Ctrl Alt N does not', 'n', 'KeyN', { altKey: true }, false],
    ['a plain т does not', 'т', 'KeyN', { ctrlKey: false }, false],
  ])('%s', (_name, key, code, mods, opens) => {
    press(key, code, { ctrlKey: true, ...mods });
    expect(overlayStore.get().setup !== null).toBe(opens);
  });

  it.each([
    ['Ctrl Z in a text box undoes', 'z', 'KeyZ', {}, 'undo'],
    ['Ctrl Shift Z in a text box redoes', 'Z', 'KeyZ', { shiftKey: true }, 'redo'],
    ['Ctrl Y in a text box redoes', 'y', 'KeyY', {}, 'redo'],
    ['Russian Ctrl Z (я) in a text box undoes', 'я', 'KeyZ', {}, 'undo'],
    ['Russian Ctrl Shift Z (Я) in a text box redoes', 'Я', 'KeyZ', { shiftKey: true }, 'redo'],
    ['Russian Ctrl Y (н) in a text box redoes', 'н', 'KeyY', {}, 'redo'],
  ])('%s', (_name, key, code, mods, command) => {
    const field = document.createElement('textarea');
    document.body.append(field);
    expect(press(key, code, { ctrlKey: true, ...mods }, field).defaultPrevented).toBe(true);
    expect(exec.mock.calls).toEqual([[command]]);
  });
});
