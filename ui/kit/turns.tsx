import { createContext, type ComponentChildren } from 'preact';
import { useContext, useEffect, useLayoutEffect, useState } from 'preact/hooks';
import { afterFrame } from './schedule';

// Outside `Turns` every turn has come: a part drawn on its own shows whole.
const Reached = createContext(Number.POSITIVE_INFINITY);

/**
 * Draws a long screen a part at a time: what lies outside any `Turn` in the first frame, then each `Turn`'s turn
 * (1 to `last`) just after the frame that showed the one before, so the frame that first shows the screen builds
 * only what it can see, and no later frame carries all the rest. `onDrawn` hears, in the commit that draws the last
 * turn, that everything is drawn (and, in the first, that it is not yet).
 */
export function Turns({ last, onDrawn, children }: { last: number; onDrawn?: (drawn: boolean) => void; children: ComponentChildren }) {
  const [reached, setReached] = useState(0);
  useEffect(() => (reached >= last ? undefined : afterFrame(() => setReached(reached + 1))), [reached, last]);
  const drawn = reached >= last;
  useLayoutEffect(() => onDrawn?.(drawn), [drawn]);
  return <Reached.Provider value={reached}>{children}</Reached.Provider>;
}

/** What `Turns` draws in its turn `at`. */
export function Turn({ at, children }: { at: number; children: ComponentChildren }) {
  return useContext(Reached) >= at ? <>{children}</> : null;
}
