import { describe, expect, it } from 'vitest';
import { shortcutKey } from './shortcut-key';

describe('shortcutKey', () => {
  it.each([
    ['a Latin letter', 's', 'KeyS', 's'],
    ['a Latin capital (Shift held)', 'S', 'KeyS', 's'],
    ['Russian ы on the S key', 'ы', 'KeyS', 's'],
    ['Russian Ы with Shift on the S key', 'Ы', 'KeyS', 's'],
    ['Russian л on the K key', 'л', 'KeyK', 'k'],
    ['Russian я on the Z key', 'я', 'KeyZ', 'z'],
    ['Russian и on the B key', 'и', 'KeyB', 'b'],
    ['Greek σ on the S key', 'σ', 'KeyS', 's'],
    ['Ukrainian і on the S key', 'і', 'KeyS', 's'],
    ['an unidentified value on the N key', 'Unidentified', 'KeyN', 'n'],
    ['AZERTY: the key at Q gives a', 'a', 'KeyQ', 'a'],
    ['Dvorak: the key at L gives n', 'n', 'KeyL', 'n'],
    ['Russian х on a punctuation key stays itself', 'х', 'BracketLeft', 'х'],
    ['a digit', '1', 'Digit1', '1'],
    ['Enter', 'Enter', 'Enter', 'enter'],
    ['the keypad Enter', 'Enter', 'NumpadEnter', 'enter'],
    ['Escape', 'Escape', 'Escape', 'escape'],
    ['an event without a code', 'k', '', 'k'],
  ])('%s', (_name, key, code, expected) => {
    expect(shortcutKey({ key, code })).toBe(expected);
  });
});
