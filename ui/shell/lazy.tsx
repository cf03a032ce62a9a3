import type { ComponentType } from 'preact';
import { useEffect, useState } from 'preact/hooks';

/** A component whose module is fetched on first render; a spinner stands in until it has arrived. */
export function lazyScreen(load: () => Promise<{ default: ComponentType }>): ComponentType {
  let loaded: ComponentType | null = null;
  let pending: Promise<ComponentType> | null = null;
  const fetchOnce = () => (pending ??= load().then((module) => (loaded = module.default)));
  return function LazyScreen() {
    const [Screen, setScreen] = useState<ComponentType | null>(() => loaded);
    useEffect(() => {
      if (!Screen) void fetchOnce().then((component) => setScreen(() => component));
    }, [Screen]);
    if (!Screen) {
      return (
        <div class="screen-loading">
          <div class="spinner" />
        </div>
      );
    }
    return <Screen />;
  };
}
