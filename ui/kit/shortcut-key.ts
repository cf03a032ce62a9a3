export type KeyIdentity = Pick<KeyboardEvent, 'key' | 'code'>;

/**
 * The key a Ctrl shortcut is matched on, in lower case: the key's own value ("s", "enter", "escape"), except
 * that a letter key whose value is not a Latin letter stands for the Latin letter of its physical position, as in
 * desktop programs. So Ctrl S still saves under a Russian or Greek layout, where that key gives "ы" or "σ", while a
 * Latin layout such as AZERTY or Dvorak keeps the letters printed on its keys.
 */
export function shortcutKey({ key, code }: KeyIdentity): string {
  const value = key.toLowerCase();
  if (/^[a-z]$/.test(value)) return value;
  return /^Key[A-Z]$/.test(code) ? code.slice(3).toLowerCase() : value;
}
