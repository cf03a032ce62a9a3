// @vitest-environment happy-dom
import { describe, expect, it } from 'vitest';
import { applyPrefsTo, effectiveThemeOf } from './apply';
import { DEFAULT_PREFS, normalisePrefs, PREFS_KEY, readPrefsFrom } from './record';

const storageWith = (text: string | null) => ({ getItem: (key: string) => (key === PREFS_KEY ? text : null) });

describe('reading preferences', () => {
  it.each([
    [{ fontSize: 30 }, { fontSize: 24 }],
    [{ fontSize: 12 }, { fontSize: 15 }],
    [{ fontSize: '20' }, { fontSize: 19 }],
    [{ fontSize: 0 }, { fontSize: 19 }],
    [{ fontSize: 17 }, { fontSize: 17 }],
    [{ theme: 'sepia' }, { theme: 'system' }],
    [{ theme: 'dark' }, { theme: 'dark' }],
    [{ lang: 'de' }, { lang: 'uz' }],
    [{ lang: 'ru' }, { lang: 'ru' }],
    [{ font: 'comic' }, { font: 'serif' }],
    [{ spellcheck: false, defaultMode: 'quick' }, { spellcheck: false, defaultMode: 'quick' }],
    [{ instantChecks: false, checkDialect: 'american' }, { instantChecks: false, checkDialect: 'american' }],
    [{ instantChecks: 'no', checkDialect: 'australian' }, { instantChecks: true, checkDialect: 'british' }],
    [{ myWords: ['Dilnoza', 3, 'Samarkand'] }, { myWords: ['Dilnoza', 'Samarkand'] }],
    [{ myWords: 'Dilnoza' }, { myWords: [] }],
  ])('%j reads as %j', (stored, expected) => {
    expect(normalisePrefs(stored)).toEqual({ ...DEFAULT_PREFS, ...expected });
  });

  it('keeps keys it does not know', () => {
    expect(readPrefsFrom(storageWith('{"lang":"en","futureKey":{"a":1}}'))).toMatchObject({ lang: 'en', futureKey: { a: 1 } });
  });

  it.each([[null], ['not json'], ['[1,2]'], ['"dark"'], ['null']])('gives the defaults for %j', (text) => {
    expect(readPrefsFrom(storageWith(text))).toEqual(DEFAULT_PREFS);
  });

  it('gives the defaults when storage cannot be read', () => {
    const broken = {
      getItem: () => {
        throw new Error('denied');
      },
    };
    expect(readPrefsFrom(broken)).toEqual(DEFAULT_PREFS);
  });
});

describe('applying preferences', () => {
  it('mirrors the record onto the root element', () => {
    const root = document.createElement('html');
    applyPrefsTo(root, { ...DEFAULT_PREFS, reducedMotion: true, font: 'book', fontSize: 22 }, true);
    expect(root.getAttribute('data-theme')).toBe('dark');
    expect(root.getAttribute('data-motion')).toBe('reduced');
    expect(root.getAttribute('data-font')).toBe('book');
    expect(root.style.getPropertyValue('--manuscript-size')).toBe('22px');
    applyPrefsTo(root, { ...DEFAULT_PREFS, theme: 'light' }, true);
    expect(root.getAttribute('data-theme')).toBe('light');
    expect(root.getAttribute('data-motion')).toBe('');
  });

  it.each([
    ['system', true, 'dark'],
    ['system', false, 'light'],
    ['light', true, 'light'],
    ['dark', false, 'dark'],
  ] as const)('theme %s with a dark system %s is %s', (theme, systemDark, effective) => {
    expect(effectiveThemeOf({ ...DEFAULT_PREFS, theme }, systemDark)).toBe(effective);
  });
});
