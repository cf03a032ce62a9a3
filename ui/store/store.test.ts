import { describe, expect, it, vi } from 'vitest';
import { createStore } from './store';

describe('createStore', () => {
  it('notifies only when the new value is not identical to the old one', () => {
    const store = createStore({ n: 1 });
    const listener = vi.fn();
    store.subscribe(listener);
    const same = store.get();
    store.set(same);
    store.set((old) => old);
    expect(listener).not.toHaveBeenCalled();
    store.set({ n: 1 });
    expect(listener).toHaveBeenCalledTimes(1);
    store.set((old) => ({ n: old.n + 1 }));
    expect(listener).toHaveBeenLastCalledWith({ n: 2 });
    expect(store.get()).toEqual({ n: 2 });
  });

  it('treats NaN as unchanged and stops notifying after unsubscribe', () => {
    const store = createStore(Number.NaN);
    const listener = vi.fn();
    const unsubscribe = store.subscribe(listener);
    store.set(Number.NaN);
    expect(listener).not.toHaveBeenCalled();
    unsubscribe();
    store.set(1);
    expect(listener).not.toHaveBeenCalled();
  });

  it('still notifies every listener when one unsubscribes itself', () => {
    const store = createStore(0);
    const second = vi.fn();
    const unsubscribe = store.subscribe(() => unsubscribe());
    store.subscribe(second);
    store.set(1);
    expect(second).toHaveBeenCalledTimes(1);
  });
});
