import { useEffect, useState } from 'preact/hooks';
import type { Store } from './store';

/** Re-renders the calling component whenever the store changes. */
export function useStore<T>(store: Store<T>): T {
  const value = store.get();
  const [, setTick] = useState(0);
  useEffect(() => {
    const bump = () => setTick((n) => n + 1);
    // The store may have changed between this render and the subscription.
    if (!Object.is(store.get(), value)) bump();
    return store.subscribe(bump);
  }, [store]);
  return value;
}
