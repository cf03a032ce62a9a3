import type { ComponentType } from 'preact';
import { LucideArrowUpRight, LucideFileDown, LucideLock, LucideWandSparkles, LucideZap, type LucideProps } from 'lucide-preact';

// Drawings the shared set does not have yet, in its style: same grid, stroke and hiding from assistive technology.
const EXTRA = {
  lock: LucideLock,
  pdf: LucideFileDown,
  wand: LucideWandSparkles,
  'arrow-up-right': LucideArrowUpRight,
  zap: LucideZap,
} satisfies Record<string, ComponentType<LucideProps>>;

export type ExtraIconName = keyof typeof EXTRA;

export function ExtraIcon({ name, size = 18 }: { name: ExtraIconName; size?: number }) {
  const Drawing = EXTRA[name];
  return <Drawing class="icon" size={size} strokeWidth={1.7} aria-hidden="true" focusable="false" />;
}
