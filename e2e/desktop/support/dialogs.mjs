// Native GTK dialogs of the program, found and driven like a person would (xdotool).
import { execFileSync } from 'node:child_process';

export const xdotool = (...args) => execFileSync('xdotool', args, { encoding: 'utf8' }).trim();

// The dialog's X window, found by the title the page gave it.
export function dialogWindow(pid, title) {
  try {
    // --all: by default xdotool matches windows meeting any one condition.
    return xdotool('search', '--all', '--onlyvisible', '--pid', String(pid), '--name', `^${title}$`).split('\n')[0] || null;
  } catch {
    return null;
  }
}

export function typeIntoDialog(window, keys) {
  xdotool('windowfocus', '--sync', window);
  for (const step of keys) {
    if (step.type) xdotool('type', '--delay', '25', step.type);
    else xdotool('key', '--clearmodifiers', step.key);
  }
}

// Every visible window of the program, titled or not: a dialog's own
// question (replace this file?) comes without a title.
export function visibleWindows(pid) {
  try {
    return xdotool('search', '--all', '--onlyvisible', '--pid', String(pid), '--class', '.').split('\n').filter(Boolean);
  } catch {
    return [];
  }
}

// A visible window of the program other than the `known` ones.
export const otherWindow = (pid, known) => visibleWindows(pid).find((id) => !known.includes(id)) ?? null;
