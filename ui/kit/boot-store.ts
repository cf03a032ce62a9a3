import type { BootInfo } from '../bridge/types';
import { createStore } from '../store/store';

/** Null when `boot` failed: version, system and library path then show empty. */
export const bootStore = createStore<BootInfo | null>(null);
