// How much memory a program takes with the processes it started, read from /proc.
import { readdirSync, readFileSync } from 'node:fs';

/** The pids of a process's descendants (and of the process itself with `self`), parents before children. */
export function processTree(root, self) {
  const children = new Map();
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = readFileSync(`/proc/${name}/stat`, 'utf8');
      const ppid = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      children.set(ppid, [...(children.get(ppid) ?? []), Number(name)]);
    } catch {
      // gone meanwhile
    }
  }
  const pids = [];
  const walk = (pid) => {
    pids.push(pid);
    for (const child of children.get(pid) ?? []) walk(child);
  };
  if (self) walk(root);
  else for (const child of children.get(root) ?? []) walk(child);
  return pids;
}

/** PSS of a process's descendants (and of the process itself with `self`), in MB. */
export function treePss(root, self = false) {
  let kb = 0;
  for (const pid of processTree(root, self)) {
    try {
      const m = /^Pss:\s+(\d+)/m.exec(readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8'));
      if (m) kb += Number(m[1]);
    } catch {
      // gone meanwhile
    }
  }
  return kb / 1024;
}
