export type Listener<T> = (value: T) => void;
export type Updater<T> = T | ((old: T) => T);

export interface Store<T> {
  get(): T;
  /** Subscribers hear only of a value that is not identical to the old one. */
  set(next: Updater<T>): void;
  /** Returns the action that unsubscribes. */
  subscribe(listener: Listener<T>): () => void;
}

export function createStore<T>(initial: T): Store<T> {
  let value = initial;
  const listeners = new Set<Listener<T>>();
  return {
    get: () => value,
    set(next) {
      const computed = typeof next === 'function' ? (next as (old: T) => T)(value) : next;
      if (Object.is(computed, value)) return;
      value = computed;
      // A copy, so that a listener unsubscribing itself does not skip its neighbour.
      for (const listener of [...listeners]) listener(value);
    },
    subscribe(listener) {
      listeners.add(listener);
      return () => {
        listeners.delete(listener);
      };
    },
  };
}
