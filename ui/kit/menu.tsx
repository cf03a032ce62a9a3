import { createPortal } from 'preact/compat';
import { useLayoutEffect, useRef, useState } from 'preact/hooks';
import { isTabKey } from './focus';
import { Icon, type IconName } from './icon';
import { returnTo, takeReturnPoint, type ReturnPoint } from './return-point';

export type MenuEntry =
  | { kind: 'separator' }
  | { kind: 'label'; label: string }
  | {
      kind?: 'item';
      icon: IconName;
      label: string;
      kbd?: string;
      danger?: boolean;
      disabled?: boolean;
      onSelect: () => void;
    };

export interface MenuProps {
  /** The button's accessible name. */
  label: string;
  icon?: IconName;
  entries: readonly MenuEntry[];
  align?: 'right' | 'left';
  class?: string;
}

export function Menu({ label, icon = 'more', entries, align = 'right', class: className }: MenuProps) {
  const [open, setOpen] = useState(false);
  const wrap = useRef<HTMLDivElement>(null);
  const button = useRef<HTMLButtonElement>(null);
  const list = useRef<HTMLDivElement>(null);
  const back = useRef<ReturnPoint | null>(null);

  const items = () => [...(list.current?.querySelectorAll<HTMLButtonElement>('[role="menuitem"]:not([disabled])') ?? [])];
  const close = (refocus: boolean) => {
    setOpen(false);
    // Escape and a chosen item give the keyboard back to where it was before the menu opened (the text, say, when
    // the menu was opened by a press on its button); a press elsewhere leaves it to the press.
    if (refocus && !returnTo(back.current)) button.current?.focus({ preventScroll: true });
  };
  const openMenu = () => {
    back.current = takeReturnPoint();
    setOpen(true);
  };

  // The list lives in the body, fixed to the window: no scrolling ancestor clips it and no transformed one (a card
  // lifting under the pointer, an entrance still filling) moves it. It flips above when there is no room below.
  useLayoutEffect(() => {
    const el = list.current;
    if (!open || !button.current || !el) return;
    const b = button.current.getBoundingClientRect();
    const l = el.getBoundingClientRect();
    const below = b.bottom + 6;
    const top = below + l.height > window.innerHeight - 8 ? Math.max(8, b.top - 6 - l.height) : below;
    const left = align === 'right' ? b.right - l.width : b.left;
    el.style.top = `${top}px`;
    el.style.left = `${Math.min(Math.max(8, left), window.innerWidth - l.width - 8)}px`;
    el.style.visibility = '';
    // Before the next key can arrive, so the arrows and Enter work at once.
    items()[0]?.focus({ preventScroll: true });
  }, [open]);

  useLayoutEffect(() => {
    if (!open) return;
    const outside = (target: EventTarget | null) =>
      !wrap.current?.contains(target as Node) && !list.current?.contains(target as Node);
    const onPointer = (event: MouseEvent) => {
      if (outside(event.target)) close(false);
    };
    // The focus going elsewhere (a dialog opening over the screen, say) closes the menu as well.
    const onFocus = (event: FocusEvent) => {
      if (outside(event.target)) close(false);
    };
    const onKey = (event: KeyboardEvent) => {
      if (event.key === 'Escape') {
        event.stopPropagation();
        event.preventDefault();
        close(true);
      } else if (isTabKey(event)) {
        close(false);
      } else if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
        const all = items();
        if (all.length === 0) return;
        event.preventDefault();
        const at = all.indexOf(document.activeElement as HTMLButtonElement);
        const step = event.key === 'ArrowDown' ? 1 : -1;
        all[(at + step + all.length) % all.length]?.focus({ preventScroll: true });
      }
    };
    document.addEventListener('mousedown', onPointer, true);
    document.addEventListener('focusin', onFocus);
    // Captured ahead of an open dialog's own Escape: the menu closes first, the dialog stays.
    window.addEventListener('keydown', onKey, true);
    return () => {
      document.removeEventListener('mousedown', onPointer, true);
      document.removeEventListener('focusin', onFocus);
      window.removeEventListener('keydown', onKey, true);
    };
  }, [open]);

  const listView = open ? (
    <div
      ref={list}
      class="menu-list"
      role="menu"
      aria-label={label}
      style={{ visibility: 'hidden' }}
    >
      {entries.map((entry, i) => {
        if (entry.kind === 'separator') return <div key={i} class="menu-separator" role="separator" />;
        if (entry.kind === 'label') {
          return (
            <div key={i} class="menu-label">
              {entry.label}
            </div>
          );
        }
        return (
          <button
            key={i}
            type="button"
            role="menuitem"
            aria-label={entry.label}
            class={entry.danger ? 'menu-item danger' : 'menu-item'}
            disabled={entry.disabled}
            onClick={() => {
              if (entry.disabled) return;
              close(true);
              entry.onSelect();
            }}
          >
            <Icon name={entry.icon} size={16} />
            <span class="menu-item-label">{entry.label}</span>
            {entry.kbd && <kbd>{entry.kbd}</kbd>}
          </button>
        );
      })}
    </div>
  ) : null;

  return (
    <div class={className ? `menu ${className}` : 'menu'} ref={wrap}>
      <button
        ref={button}
        type="button"
        class="icon-button menu-button"
        aria-label={label}
        title={label}
        aria-haspopup="menu"
        aria-expanded={open}
        onClick={() => (open ? close(false) : openMenu())}
      >
        <Icon name={icon} />
      </button>
      {listView && createPortal(listView, document.body)}
    </div>
  );
}
