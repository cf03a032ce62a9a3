import { describe, expect, it, vi } from 'vitest';
import en from '../../i18n/catalogues/en';
import type { NavState } from '../../kit/navigation';
import { docInContext, filterCommands, paletteCommands, type CommandActions } from './commands';

const actions = (): CommandActions => ({
  newSession: vi.fn(),
  assess: vi.fn(),
  toggleTimer: vi.fn(),
  toggleChecks: vi.fn(),
  find: vi.fn(),
  toggleFocus: vi.fn(),
  saveAs: vi.fn(),
  exportDoc: vi.fn(),
  print: vi.fn(),
  recentlyDeleted: vi.fn(),
  openFile: vi.fn(),
  toggleTheme: vi.fn(),
  go: vi.fn(),
});

const ids = (nav: NavState) => paletteCommands(nav, en, actions()).map((c) => c.id);

describe('paletteCommands', () => {
  it.each<[string, NavState, string[]]>([
    ['home', { screen: 'home' }, ['new', 'open', 'theme', 'drafts', 'deleted', 'home', 'settings']],
    ['drafts', { screen: 'drafts' }, ['new', 'open', 'theme', 'drafts', 'deleted', 'home', 'settings']],
    [
      'the editor',
      { screen: 'editor', docId: 'd1' },
      ['new', 'assess', 'timer', 'checks', 'find', 'focus', 'save-as', 'export', 'print', 'open', 'theme', 'drafts', 'deleted', 'home', 'settings'],
    ],
    [
      'the report',
      { screen: 'report', docId: 'd1', assessmentId: 'a1' },
      ['new', 'assess', 'save-as', 'export', 'print', 'open', 'theme', 'drafts', 'deleted', 'home', 'settings'],
    ],
  ])('on %s', (_name, nav, expected) => {
    expect(ids(nav)).toEqual(expected);
  });

  it('acts on the draft in context', () => {
    const act = actions();
    const list = paletteCommands({ screen: 'editor', docId: 'd7' }, en, act);
    for (const command of list) command.run();
    expect(act.assess).toHaveBeenCalledWith('d7');
    expect(act.saveAs).toHaveBeenCalledWith('d7');
    expect(act.exportDoc).toHaveBeenCalledWith('d7');
    expect(act.print).toHaveBeenCalledWith('d7');
    expect(act.find).toHaveBeenCalledOnce();
    expect(act.toggleFocus).toHaveBeenCalledOnce();
    expect(act.recentlyDeleted).toHaveBeenCalledOnce();
    expect(act.go).toHaveBeenNthCalledWith(1, 'drafts');
    expect(docInContext({ screen: 'home', docId: 'd7' })).toBeNull();
  });
});

describe('filterCommands', () => {
  const home = paletteCommands({ screen: 'home' }, en, actions());
  it.each([
    ['DR', ['Go to drafts']],
    ['  go ', ['Go to drafts', 'Go home']],
    ['xyz', []],
    ['', home.map((c) => c.text)],
    ['   ', home.map((c) => c.text)],
  ])('%j', (query, texts) => {
    expect(filterCommands(home, query).map((c) => c.text)).toEqual(texts);
  });
});
