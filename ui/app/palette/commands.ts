import type { Messages } from '../../i18n/messages';
import type { IconName } from '../../kit/icon';
import type { NavState } from '../../kit/navigation';

export type CommandId =
  | 'new'
  | 'assess'
  | 'timer'
  | 'checks'
  | 'find'
  | 'focus'
  | 'save-as'
  | 'export'
  | 'print'
  | 'open'
  | 'theme'
  | 'drafts'
  | 'deleted'
  | 'home'
  | 'settings';

export interface Command {
  id: CommandId;
  icon: IconName;
  text: string;
  kbd?: string;
  run: () => void;
}

/** What the commands do; the app wires them to the real actions, tests to spies. */
export type CommandActions = {
  newSession: () => void;
  assess: (docId: string) => void;
  toggleTimer: () => void;
  toggleChecks: () => void;
  find: () => void;
  toggleFocus: () => void;
  saveAs: (docId: string) => void;
  exportDoc: (docId: string) => void;
  print: (docId: string) => void;
  recentlyDeleted: () => void;
  openFile: () => void;
  toggleTheme: () => void;
  go: (screen: 'drafts' | 'home' | 'settings') => void;
};

/** The draft the palette acts on: the one open in the editor or the report. */
export function docInContext(nav: NavState): string | null {
  return (nav.screen === 'editor' || nav.screen === 'report') && nav.docId ? nav.docId : null;
}

/** The commands that apply on the current screen, in their fixed order. */
export function paletteCommands(nav: NavState, m: Messages, act: CommandActions): Command[] {
  const c = m.commands;
  const docId = docInContext(nav);
  const list: (Command | false)[] = [
    { id: 'new', icon: 'plus', text: c.newSession, kbd: 'Ctrl N', run: act.newSession },
    docId !== null && { id: 'assess', icon: 'sparkle', text: c.assess, kbd: 'Ctrl Enter', run: () => act.assess(docId) },
    nav.screen === 'editor' && { id: 'timer', icon: 'clock', text: c.timer, run: act.toggleTimer },
    nav.screen === 'editor' && { id: 'checks', icon: 'check', text: c.instantChecks, run: act.toggleChecks },
    nav.screen === 'editor' && { id: 'find', icon: 'search', text: c.find, kbd: 'Ctrl F', run: act.find },
    nav.screen === 'editor' && { id: 'focus', icon: 'focus', text: c.focusMode, kbd: 'Ctrl Shift F', run: act.toggleFocus },
    docId !== null && { id: 'save-as', icon: 'save', text: c.saveAs, kbd: 'Ctrl Shift S', run: () => act.saveAs(docId) },
    docId !== null && { id: 'export', icon: 'share', text: c.export, run: () => act.exportDoc(docId) },
    docId !== null && { id: 'print', icon: 'printer', text: c.print, kbd: 'Ctrl P', run: () => act.print(docId) },
    { id: 'open', icon: 'folder', text: c.openFile, run: act.openFile },
    { id: 'theme', icon: 'moon', text: c.theme, run: act.toggleTheme },
    { id: 'drafts', icon: 'drafts', text: c.drafts, run: () => act.go('drafts') },
    { id: 'deleted', icon: 'trash', text: c.recentlyDeleted, run: act.recentlyDeleted },
    { id: 'home', icon: 'home', text: c.home, run: () => act.go('home') },
    { id: 'settings', icon: 'settings', text: c.settings, run: () => act.go('settings') },
  ];
  return list.filter((entry): entry is Command => entry !== false);
}

/** No ranking: the matches keep the table's order. */
export function filterCommands(commands: readonly Command[], query: string): Command[] {
  const q = query.trim().toLowerCase();
  return q ? commands.filter((command) => command.text.toLowerCase().includes(q)) : [...commands];
}
