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
